#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Script.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/physics/PhysicsWorld.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

using namespace physics_tests;

namespace {

// Writes "object:tag" for every entry into its volume; may react further.
class EntryLog : public rt::Script {
    RT_TYPE(EntryLog)
  public:
    std::vector<std::string> entries;
    std::function<void(rt::SceneObject&)> react;
    void onTriggerEnter(rt::SceneObject& other) override {
        entries.push_back(other.name() + ":" + other.tag());
        if (react)
            react(other);
    }
};

class TriggerVolumes : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerPhysicsTypes();
        rt::TypeRegistry::global().add<EntryLog>();
        scene = std::make_unique<rt::Scene>("GamePlay");
    }
    // A static trigger volume of 2 x 2 x 2 centred at `at`.
    EntryLog& volume(const std::string& name, rt::Vec3 at) {
        rt::BoxCollider& box = addBox(*scene, name, at, rt::Vec3(2.0f));
        box.isTrigger = true;
        return box.gameObject()->addComponent<EntryLog>();
    }
    // A kinematic mover: scripts place it, it still sets off volumes.
    rt::SceneObject& mover(const std::string& name, const std::string& tag, rt::Vec3 at) {
        rt::RigidBody& body = addBoxBody(*scene, name, at, rt::Vec3(0.5f), false);
        body.isKinematic = true;
        body.gameObject()->setTag(tag);
        return *body.gameObject();
    }
    void run() { t.open(std::move(scene)); }

    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
};

TEST_F(TriggerVolumes, OneEntryPerVisitAndTheEnteringObjectsTagComesThrough) {
    EntryLog& log = volume("Cube1", {0, 0, 0});
    rt::SceneObject& player = mover("Robot", "Player", {10, 0, 0});
    rt::SceneObject& animal = mover("Deer", "Untagged", {-10, 0, 0});
    run();
    t.frames(3, kStep);
    EXPECT_TRUE(log.entries.empty());

    player.setPosition({0.5f, 0, 0});
    t.frames(5, kStep);  // staying inside is still one entry
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Robot:Player"}));

    player.setPosition({10, 0, 0});
    t.frames(1, kStep);
    player.setPosition({0, 0, 0});
    animal.setPosition({0, 0.5f, 0});
    t.frames(2, kStep);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"Robot:Player", "Robot:Player", "Deer:Untagged"}));
}

TEST_F(TriggerVolumes, StaticCollidersNeverSetOffAVolumeButACharacterControllerDoes) {
    EntryLog& log = volume("Water", {0, 0, 0});
    addBox(*scene, "Rock", {0.5f, 0, 0}, rt::Vec3(1.0f));  // overlaps, but is level
    rt::CharacterController& cc = addController(*scene, "Robot", {20, 0, 0});
    run();
    t.frames(2, kStep);
    EXPECT_TRUE(log.entries.empty());
    cc.move({-20, 0, 0});
    t.frames(1, kStep);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Robot:Untagged"}));
}

TEST_F(TriggerVolumes, HidingAndShowingInsideIsANewEntry) {
    EntryLog& log = volume("Cube2", {0, 0, 0});
    rt::SceneObject& player = mover("Robot", "Player", {0, 0, 0});
    run();
    t.frames(2, kStep);
    player.setActive(false);
    t.frames(2, kStep);
    player.setActive(true);
    t.frames(2, kStep);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(TriggerVolumes, ReactionsThatHideOrDestroyObjectsMidStepCutLaterDeliveries) {
    // Two movers enter volume A in the same step; A's first reaction hides A itself, so the
    // second entry is not delivered. B's reaction destroys the mover it reports, which was
    // also entering C: C hears nothing of it.
    EntryLog& a = volume("A", {0, 0, 0});
    EntryLog& b = volume("B", {10, 0, 0});
    EntryLog& c = volume("C", {10.5f, 0, 0});
    mover("First", "Player", {0, 0, 0});
    mover("Second", "Player", {0.2f, 0, 0});
    mover("Third", "Player", {10.2f, 0, 0});
    a.react = [&](rt::SceneObject&) { a.gameObject()->setActive(false); };
    b.react = [&](rt::SceneObject& other) { other.destroy(); };
    run();
    t.frames(3, kStep);
    EXPECT_EQ(a.entries, (std::vector<std::string>{"First:Player"}));
    EXPECT_EQ(b.entries, (std::vector<std::string>{"Third:Player"}));
    EXPECT_TRUE(c.entries.empty());
}

TEST_F(TriggerVolumes, NothingOfAReplacedSceneIsReachedAfterwards) {
    EntryLog& log = volume("Cube1", {0, 0, 0});
    mover("Robot", "Player", {0, 0, 0});
    run();
    t.frames(2, kStep);
    EXPECT_EQ(log.entries.size(), 1u);

    auto next = std::make_unique<rt::Scene>("MENU");
    addBoxBody(*next, "Crate", {0, 5, 0}, rt::Vec3(1.0f));
    t.open(std::move(next));
    t.frames(5, kStep);  // under the sanitizer this shows any use of the old scene
    rt::PhysicsWorld& world = rt::physics(*t);
    ASSERT_EQ(world.registeredColliders().size(), 1u);
    EXPECT_EQ(world.registeredColliders()[0]->gameObject()->name(), "Crate");
}

// A static collider made a volume while the level runs stops blocking and starts reporting;
// made solid again, it blocks again.
TEST_F(TriggerVolumes, AStaticColliderTurnedIntoAVolumeAndBackChangesWhatItDoes) {
    rt::BoxCollider& gate = addBox(*scene, "Gate", {0, 1, 0}, {2, 2, 2});
    EntryLog& log = gate.gameObject()->addComponent<EntryLog>();
    rt::SceneObject& player = mover("Robot", "Player", {10, 1, 0});
    rt::CharacterController& walker = addController(*scene, "Walker", {-5, 1, 0});
    run();
    t.frames(1, kStep);
    rt::PhysicsWorld& world = rt::physics(*t);
    EXPECT_TRUE(world.raycast({-3, 1, 0.8f}, {1, 0, 0}, 10));
    walker.move({4, 0, 0});
    EXPECT_LT(walker.gameObject()->position().x, -1.0f) << "the gate blocks";

    gate.isTrigger = true;
    EXPECT_FALSE(world.raycast({-3, 1, 0.8f}, {1, 0, 0}, 10));
    EXPECT_TRUE(world.raycast({-3, 1, 0.8f}, {1, 0, 0}, 10, nullptr, rt::kDefaultRaycastLayers,
                              rt::TriggerQuery::Collide));
    walker.move({8, 0, 0});
    EXPECT_GT(walker.gameObject()->position().x, 2.0f) << "a volume does not";
    player.setPosition({0, 1, 0});
    t.frames(1, kStep);
    EXPECT_EQ(log.entries, std::vector<std::string>{"Robot:Player"});

    gate.isTrigger = false;
    player.setPosition({10, 1, 0});
    walker.move({-8, 0, 0});
    EXPECT_GT(walker.gameObject()->position().x, 1.0f) << "solid again";
    EXPECT_TRUE(world.raycast({-3, 1, 0.8f}, {1, 0, 0}, 10));
}

}  // namespace
