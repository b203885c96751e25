// What the player sees through the engine's own camera while each level opens and for its
// first seconds of play: the camera never stands inside a solid (a wall, a building, a
// cliff, the edge of the play area, the ground) and, while it follows the player, nothing
// solid stands between it and the player and it keeps a few metres from it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "driver/Demo.h"
#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/Text.h"
#include "runtime/camera/CameraClearance.h"
#include "runtime/camera/FollowCamera.h"
#include "runtime/camera/OrbitCamera.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Camera.h"

namespace {

bool shown(const rt::Component& c) {
    return c.enabled() && !c.gameObject()->destroyed() && c.gameObject()->activeInHierarchy();
}

// The camera drawn: the first enabled camera active in the hierarchy, as the view picks it.
const rt::Camera* shownCamera(rt::Engine& e) {
    for (const rt::Camera* c : e.componentsOfType<rt::Camera>())
        if (shown(*c))
            return c;
    return nullptr;
}

bool followsThePlayer(const rt::SceneObject& cam) {
    const auto* f = cam.getComponent<rt::FollowCamera>();
    const auto* o = cam.getComponent<rt::OrbitCamera>();
    return (f && f->enabled()) || (o && o->enabled());
}

std::string where(const rt::Vec3& p) {
    return rt::cat("(", p.x, ", ", p.y, ", ", p.z, ")");
}

// Watches every frame and keeps the first fault of each kind per level.
struct CameraWatch {
    std::map<std::string, std::string> faults;

    void operator()(rt::Engine& e, int mode, int level) {
        const rt::Camera* cam = shownCamera(e);
        if (!cam)
            return;
        const std::string place =
            std::string(mode == 0 ? "city " : "wild ") + std::to_string(level + 1);
        const rt::Vec3 at = cam->gameObject()->position();
        const double t = e.time().unscaledTime;
        if (const rt::Collider* s = rt::solidAround(e, at))
            faults.try_emplace(place + ": inside",
                               rt::cat("camera at ", where(at), " inside ", s->gameObject()->path(),
                                       " at ", t, " s"));
        rt::SceneObject* player = e.findWithTag("Player");
        if (!player || !followsThePlayer(*cam->gameObject()))
            return;
        const rt::Vec3 middle = player->position() + rt::Vec3(0.0f, rt::kCameraLookHeight, 0.0f);
        // So close that the player fills the screen, or the lens is in its head.
        if (glm::distance(at, middle) < 2.0f)
            faults.try_emplace(place + ": too close",
                               rt::cat("camera at ", where(at), " is ", glm::distance(at, middle),
                                       " m from the player at ", t, " s"));
        if (const rt::Collider* s = rt::firstSolidOnSegment(e, at, middle))
            faults.try_emplace(place + ": hidden",
                               rt::cat("camera at ", where(at), " sees ", s->gameObject()->path(),
                                       ", not the player at ", where(middle), " at ", t, " s"));
    }
};

TEST(CameraView, EveryLevelsOpeningAndFirstSecondsShowThePlayerFromOutsideTheSolids) {
    game::SessionOptions o;
    o.memoryStore = true;
    std::ostringstream out;
    CameraWatch watch;
    const auto results = driver::runOpenings(
        o, out, 8.0, [&watch](rt::Engine& e, int mode, int level) { watch(e, mode, level); });
    ASSERT_EQ(results.size(), 20u);
    for (const auto& r : results)
        EXPECT_EQ(r.result, "watched") << r.place;
    EXPECT_TRUE(watch.faults.empty()) << ::testing::PrintToString(watch.faults);
}

}  // namespace
