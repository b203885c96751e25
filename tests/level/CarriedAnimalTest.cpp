// The designed levels as shipped: the animal lying on the robot's stretcher is the one the
// robot picked up in that level, in both sets; the rescue tent at the drop-off is solid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameSession.h"
#include "level/QzPatients_Handler.h"
#include "progress/ProgressKeys.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/render/Mesh.h"

namespace {

namespace keys = progress_keys;

// What a drawn animal looks like: its model and its colour.
std::string look(const rt::Mesh& m) {
    return m.model + " (" + std::to_string(m.color.x) + ", " + std::to_string(m.color.y) + ", " +
           std::to_string(m.color.z) + ")";
}

// The looks of every mesh shown under `o`.
void shownLooks(const rt::SceneObject& o, std::vector<std::string>& out) {
    if (!o.activeInHierarchy())
        return;
    if (const auto* m = o.getComponent<rt::Mesh>())
        out.push_back(look(*m));
    for (const rt::SceneObject* c : o.children())
        shownLooks(*c, out);
}

TEST(DesignedLevels, TheStretcherCarriesTheAnimalPickedUpInThatLevel) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    rt::Engine& engine = session.engine();
    for (int mode = 0; mode < 2; ++mode) {
        for (int level = 0; level < 10; ++level) {
            const std::string where =
                std::string(mode == 0 ? "city " : "wild ") + std::to_string(level + 1);
            // A city level is played with another wild level stored, as after playing both
            // sets: the pick-up must still go by the city level.
            session.store().write(keys::Mode, mode);
            session.store().write(keys::Clevels, mode == 0 ? level : 0);
            session.store().write(keys::Clevelss, mode == 1 ? level : 9 - level);
            session.openScene(engine.scenes().indexOf("GamePlay"));
            engine.runFrames(2, 1.0f / 60.0f);

            const std::string root =
                std::string(mode == 0 ? "/Levels/City/Level" : "/Levels/Wild/Level") +
                std::to_string(level);
            rt::Scene& scene = *engine.activeScene();
            const rt::SceneObject* waving =
                scene.findPath(root + "/Mission/PickupGroup/WavingAnimal/Body");
            ASSERT_NE(waving, nullptr) << where;
            ASSERT_NE(waving->getComponent<rt::Mesh>(), nullptr) << where;
            const std::string animal = look(*waving->getComponent<rt::Mesh>());

            ASSERT_NE(QzPatients_Handler::instance, nullptr) << where;
            QzPatients_Handler::instance->PickAnimals();
            engine.runFrames(1, 1.0f / 60.0f);
            std::vector<std::string> carried;
            shownLooks(*scene.findPath("/Players/Carried"), carried);
            EXPECT_EQ(carried, std::vector<std::string>{animal}) << where;
        }
    }
}

// With the drop-off shown, the robot walking at the tent from its side stops at its wall.
TEST(DesignedLevels, TheRobotCannotWalkThroughTheRescueTent) {
    game::SessionOptions options;
    options.memoryStore = true;
    game::GameSession session(options);
    rt::Engine& engine = session.engine();
    for (int level = 0; level < 10; ++level) {
        session.store().write(keys::Mode, 1);
        session.store().write(keys::Clevelss, level);
        session.openScene(engine.scenes().indexOf("GamePlay"));
        engine.runFrames(2, 1.0f / 60.0f);
        rt::Scene& scene = *engine.activeScene();
        const std::string mission = "/Levels/Wild/Level" + std::to_string(level) + "/Mission";
        scene.findPath(mission)->setActive(true);
        scene.findPath(mission + "/DropOff")->setActive(true);
        engine.runFrames(1, 1.0f / 60.0f);

        const rt::Vec3 tent = scene.findPath(mission + "/DropOff/Tent")->position();
        rt::SceneObject& robot = *scene.findPath("/Players/Robot0");
        auto& walker = *robot.getComponent<rt::CharacterController>();
        robot.setPosition({tent.x - 6.0f, robot.position().y, tent.z});
        for (int step = 0; step < 120; ++step)
            walker.move({0.1f, 0.0f, 0.0f});
        // The tent is 6 m wide: its west wall stands 3 m from its middle.
        EXPECT_LE(robot.position().x + walker.radius, tent.x - 3.0f + 0.05f)
            << "wild " << level + 1 << ": the robot reached x " << robot.position().x
            << " against a tent at " << tent.x;
    }
}

}  // namespace
