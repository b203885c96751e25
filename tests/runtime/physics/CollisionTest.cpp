// Character controller, ray casts, bodies and the shape tests under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Random.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/Shape.h"
#include "runtime/physics/SphereCollider.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

using namespace physics_tests;
using rt::Vec3;

namespace {

class Collisions : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerPhysicsTypes();
        scene = std::make_unique<rt::Scene>("GamePlay");
    }
    void run() {
        t.open(std::move(scene));
        t.frames(1, kStep);
    }
    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
};

// ---- character controller --------------------------------------------------------------

TEST_F(Collisions, ControllerLandsOnTheGroundAndIsGroundedOnlyWhilePressingDown) {
    addGround(*scene);
    // Height 2, radius 0.5: the capsule's foot is 1 below the object.
    rt::CharacterController& cc = addController(*scene, "Robot", {0, 3, 0});
    run();
    cc.move({0, -1.5f, 0});
    EXPECT_FALSE(cc.isGrounded());  // still 0.5 above the ground
    EXPECT_NEAR(cc.gameObject()->position().y, 1.5f, 1e-5f);
    cc.move({0, -1.5f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.gameObject()->position().y, 1.0f, 1e-3f);
    cc.move({1, 0, 0});  // walking on the level without pressing down
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(cc.gameObject()->position().x, 1.0f, 1e-4f);
    cc.move({1, -0.1f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.gameObject()->position().x, 2.0f, 1e-3f);
}

TEST_F(Collisions, ControllerSlidesAlongAWallInsteadOfStopping) {
    addGround(*scene);
    addBox(*scene, "Wall", {2.5f, 2, 0}, {1, 4, 40});  // its face at x = 2
    rt::CharacterController& cc = addController(*scene, "Robot", {0, 1, 0});
    run();
    uint32_t flags = cc.move({3, 0, 3});
    Vec3 p = cc.gameObject()->position();
    EXPECT_NEAR(p.x, 1.5f, 1e-3f);  // face minus radius
    EXPECT_NEAR(p.z, 3.0f, 1e-3f);  // the part along the wall is kept
    EXPECT_TRUE(flags & rt::kCollidedSides);
    EXPECT_FALSE(cc.isGrounded());
}

TEST_F(Collisions, ControllerDoesNotPassThroughAThinWallInOneLongMove) {
    addBox(*scene, "Fence", {5, 1, 0}, {0.1f, 4, 10});
    rt::CharacterController& cc = addController(*scene, "Robot", {0, 1, 0});
    run();
    cc.move({50, 0, 0});
    EXPECT_NEAR(cc.gameObject()->position().x, 4.95f - 0.5f, 1e-3f);
}

// ---- ray casts -------------------------------------------------------------------------

TEST_F(Collisions, RayDownFromInsideOwnColliderHitsTheGroundBelow) {
    addGround(*scene);
    rt::CharacterController& cc = addController(*scene, "Robot", {0, 1, 0});
    run();
    rt::RaycastHit hit;
    Vec3 from = cc.bounds().center;
    ASSERT_TRUE(rt::physics(*t).raycast(from, {0, -1, 0}, 5.0f, &hit));
    EXPECT_EQ(hit.object->name(), "Ground");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // Too short to reach: the pedestrian's ground ray of DistanceToGround + 0.1.
    EXPECT_FALSE(rt::physics(*t).raycast(from, {0, -1, 0}, 0.2f));
}

TEST_F(Collisions, RayCastsSkipTriggersAndMaskedLayersUnlessAsked) {
    addGround(*scene);
    rt::BoxCollider& volume = addBox(*scene, "Water", {0, 2, 0}, {4, 1, 4});
    volume.isTrigger = true;
    rt::BoxCollider& glass = addBox(*scene, "Glass", {0, 4, 0}, {4, 1, 4});
    glass.layer = rt::kIgnoreRaycastLayer;
    auto& ball = scene->createObject("Ball");
    ball.setPosition({0, 6, 0});
    ball.addComponent<rt::SphereCollider>().radius = 0.5f;
    run();
    const Vec3 from{0, 10, 0}, down{0, -1, 0};
    struct Case {
        uint32_t mask;
        rt::TriggerQuery triggers;
        std::string first;
        float distance;
    };
    const std::vector<Case> cases = {
        {rt::kDefaultRaycastLayers, rt::TriggerQuery::Ignore, "Ball", 3.5f},
        {~rt::layerBit(rt::kDefaultLayer), rt::TriggerQuery::Collide, "Glass", 5.5f},
        {rt::layerBit(rt::kDefaultLayer), rt::TriggerQuery::Collide, "Ball", 3.5f},
    };
    for (const Case& c : cases) {
        rt::RaycastHit hit;
        ASSERT_TRUE(rt::physics(*t).raycast(from, down, 100, &hit, c.mask, c.triggers));
        EXPECT_EQ(hit.object->name(), c.first);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    std::vector<std::string> names;
    for (const auto& h :
         rt::physics(*t).raycastAll(from, down, 100, rt::kAllLayers, rt::TriggerQuery::Collide))
        names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Glass", "Water", "Ground"}));
    EXPECT_FALSE(rt::physics(*t).raycast(from, {0, 0, 0}, 100));  // no direction, no hit
}

TEST(ShapeRays, CapsuleAndRotatedBoxAreHitOnTheirSurface) {
    // Capsule along x from -1 to 1, radius 0.5: from above the middle the top of the
    // cylinder, from the side the tip of a cap.
    rt::Shape capsule = rt::Shape::capsule({-1, 0, 0}, {1, 0, 0}, 0.5f);
    float d;
    Vec3 n;
    ASSERT_TRUE(rt::rayShape(capsule, {0, 5, 0}, {0, -1, 0}, 10, &d, &n));
    EXPECT_NEAR(d, 4.5f, 1e-5f);
    ASSERT_TRUE(rt::rayShape(capsule, {5, 0, 0}, {-1, 0, 0}, 10, &d, &n));
    EXPECT_NEAR(d, 3.5f, 1e-5f);
    EXPECT_NEAR(n.x, 1.0f, 1e-5f);
    // A unit cube turned 45 degrees about y: its edge sits sqrt(0.5) from the centre.
    rt::Shape cube = rt::Shape::box({0, 0, 0}, rt::angleAxis(45, rt::kUp), Vec3(0.5f));
    ASSERT_TRUE(rt::rayShape(cube, {0, 0, -5}, {0, 0, 1}, 10, &d, &n));
    EXPECT_NEAR(d, 5.0f - std::sqrt(0.5f), 1e-4f);
}

TEST(ShapeContacts, RoundShapesNearABoxCornerTouchOnlyWhenTheyReallyDo) {
    rt::Shape box = rt::Shape::box({0, 0, 0}, rt::identityRotation(), Vec3(1.0f));
    rt::Contact c;
    // The corner (1,1,1) is sqrt(3)*0.2 = 0.346 from (1.2,1.2,1.2): a sphere of 0.3 misses
    // although its bounds overlap the box, a sphere of 0.4 reaches in by 0.054.
    EXPECT_FALSE(rt::shapeContact(rt::Shape::sphere(Vec3(1.2f), 0.3f), box, &c));
    ASSERT_TRUE(rt::shapeContact(rt::Shape::sphere(Vec3(1.2f), 0.4f), box, &c));
    EXPECT_NEAR(c.depth, 0.4f - std::sqrt(3.0f) * 0.2f, 1e-4f);
    EXPECT_NEAR(c.normal.x, 1.0f / std::sqrt(3.0f), 1e-3f);
    // A box resting 0.1 into the top face is pushed up, not sideways.
    rt::Shape crate = rt::Shape::box({0.9f, 1.4f, 0}, rt::identityRotation(), Vec3(0.5f));
    ASSERT_TRUE(rt::shapeContact(crate, box, &c));
    EXPECT_NEAR(c.depth, 0.1f, 1e-5f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-5f);
    // A capsule whose core runs into the box leaves by the shallow side.
    rt::Shape pole = rt::Shape::capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.5f);
    ASSERT_TRUE(rt::shapeContact(pole, box, &c));
    EXPECT_NEAR(c.depth, 0.7f, 1e-4f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-4f);
}

// A slide works the parts of a contact that do not depend on the offset out once per pair:
// at every offset the answer must be shapeContact's, bit for bit (a replay depends on it).
TEST(ShapeContacts, APreparedPairAnswersAsTheShapesMovedThere) {
    rt::Random random(11);
    auto between = [&](int lo, int hi) { return static_cast<float>(random.range(lo, hi)); };
    auto turn = [&] {
        return rt::eulerToRotation({between(-30, 31), between(-180, 181), between(-30, 31)});
    };
    auto shape = [&](int kind, float spread) {
        const Vec3 at(spread * between(-10, 11), spread * between(-10, 11),
                      spread * between(-10, 11));
        const Vec3 half(0.1f * between(2, 30), 0.1f * between(2, 30), 0.1f * between(2, 30));
        if (kind == 0)
            return rt::Shape::box(at, turn(), half);
        if (kind == 1)
            return rt::Shape::sphere(at, half.x);
        return rt::Shape::capsule(at - Vec3(0, half.y, 0), at + Vec3(0, half.y, 0), half.x);
    };
    int touching = 0;
    for (int trial = 0; trial < 600; ++trial) {
        // Mostly boxes on boxes (the prepared kind), some boxes upright or flat as the
        // ground and the cars are, some round shapes.
        const rt::Shape moving = shape(trial % 5 == 4 ? 2 : 0, 0.1f);
        rt::Shape fixed = shape(trial % 7 == 6 ? 1 : 0, 0.2f);
        if (trial % 3 == 0)
            fixed = rt::Shape::box(fixed.center, rt::angleAxis(between(0, 4) * 30.0f, rt::kUp),
                                   fixed.halfExtents);
        const rt::ShapePair pair(moving, fixed);
        for (int k = 0; k < 4; ++k) {
            const Vec3 offset(0.05f * between(-10, 11), 0.05f * between(-10, 11),
                              0.05f * between(-10, 11));
            for (float skin : {0.0f, 1e-4f}) {
                rt::Contact expected, got;
                const bool hit = rt::shapeContact(moving.moved(offset), fixed, &expected, skin);
                ASSERT_EQ(pair.contact(offset, &got, skin), hit) << "trial " << trial;
                if (!hit)
                    continue;
                ++touching;
                EXPECT_EQ(got.depth, expected.depth) << "trial " << trial;
                EXPECT_EQ(got.normal, expected.normal) << "trial " << trial;
            }
        }
    }
    EXPECT_GT(touching, 400) << "the table should mostly meet";
}

// ---- rigid bodies ----------------------------------------------------------------------

TEST_F(Collisions, FallingBodyComesToRestOnTheGroundAndKinematicOnesStayPut) {
    addGround(*scene);
    rt::RigidBody& crate = addBoxBody(*scene, "Crate", {0, 5, 0}, Vec3(1.0f));
    rt::RigidBody& lift = addBoxBody(*scene, "Lift", {5, 5, 0}, Vec3(1.0f));
    lift.isKinematic = true;
    run();
    t.frames(150, kStep);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.01f);
    EXPECT_NEAR(crate.velocity.y, 0.0f, 0.5f);
    EXPECT_EQ(lift.position(), Vec3(5, 5, 0));
}

TEST_F(Collisions, FastBodyDoesNotTunnelThroughAThinWall) {
    addBox(*scene, "Wall", {0, 0, 10}, {20, 20, 0.2f});
    rt::RigidBody& car = addBoxBody(*scene, "Car", {0, 0, 0}, {2, 1, 4}, false);
    car.velocity = {0, 0, 300};  // 6 units a step, more than the wall and the car are thick
    run();
    t.frames(20, kStep);
    EXPECT_NEAR(car.position().z, 9.9f - 2.0f, 1e-3f);
    EXPECT_NEAR(car.velocity.z, 0.0f, 1e-4f);
}

TEST_F(Collisions, TheSameRunGivesTheSameNumbers) {
    auto simulate = [] {
        testing_support::TestEngine e;
        auto s = std::make_unique<rt::Scene>("GamePlay");
        addGround(*s);
        addBox(*s, "Ramp", {0, 0, 6}, {6, 1, 6}).gameObject()->setEulerAngles({-20, 0, 0});
        std::vector<rt::RigidBody*> bodies;
        for (int i = 0; i < 5; ++i) {
            const float f = static_cast<float>(i);
            rt::RigidBody& b =
                addBoxBody(*s, "B" + std::to_string(i), {f * 0.7f - 1.4f, 3.0f + f, 6}, Vec3(0.6f));
            b.velocity = {0.3f * f, 0, -1.0f};
            b.angularVelocity = {0, 0.5f, 0.1f * f};
            bodies.push_back(&b);
        }
        e.open(std::move(s));
        e.frames(200, kStep);
        std::vector<float> out;
        for (auto* b : bodies)
            for (float v : {b->position().x, b->position().y, b->position().z, b->rotation().w})
                out.push_back(v);
        return out;
    };
    EXPECT_EQ(simulate(), simulate());
}

}  // namespace
