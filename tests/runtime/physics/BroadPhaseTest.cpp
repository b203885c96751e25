// The physics world keeps its colliders in trees that it updates only for what changed:
// whatever changes in the level, a query answers as testing every live collider would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Random.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/physics/PhysicsWorld.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

using namespace physics_tests;
using rt::Vec3;

namespace {

// Every live collider whose box meets `box`, in registration order, leaving out what is
// to be destroyed at the end of the frame: the answer without trees.
std::vector<rt::Collider*> everyColliderMeeting(rt::PhysicsWorld& world, const rt::Bounds& box) {
    std::vector<rt::Collider*> out;
    for (rt::Collider* c : world.registeredColliders())
        if (c && c->isLive() && !c->isTrigger && !c->gameObject()->destroyPending() &&
            c->bounds().intersects(box))
            out.push_back(c);
    return out;
}

struct Level {
    testing_support::TestEngine t;
    rt::Scene* scene = nullptr;
    rt::BoxCollider* wall = nullptr;  // the collider each case changes
    rt::SceneObject* holder = nullptr;
    rt::RigidBody* cart = nullptr;  // a kinematic body far from the wall
};

// A level of `boxes` crates in rows (enough, beyond a few hundred, for the world to use its
// tree rather than test them one by one), a wall held by an empty parent, and a cart.
void build(Level& l, int boxes) {
    rt::registerPhysicsTypes();
    auto scene = std::make_unique<rt::Scene>("GamePlay");
    addGround(*scene, 200.0f);
    for (int i = 0; i < boxes; ++i)
        addBox(*scene, "Crate" + std::to_string(i),
               {-150.0f + 6.0f * static_cast<float>(i % 50), 0.5f,
                40.0f + 6.0f * static_cast<float>(i / 50)},
               {1, 1, 1});
    l.holder = &scene->createObject("Holder");
    l.wall = &addBox(*scene, "Wall", {0, 1, 0}, {1, 2, 6}, l.holder);
    l.cart = &addBoxBody(*scene, "Cart", {-50, 1, -50}, {2, 1, 2}, false);
    l.cart->isKinematic = true;
    l.scene = &l.t.open(std::move(scene));
    l.t.frames(1, kStep);
}

TEST(BroadPhase, QueriesSeeEveryChangeOfTheLevel) {
    const rt::Bounds atWall{{0, 1, 0}, {1, 1, 1}}, farOff{{30, 1, 30}, {1, 1, 1}},
        atCart{{-50, 1, -50}, {1, 1, 1}};
    struct Case {
        const char* change;
        std::function<void(Level&)> apply;
    };
    const std::vector<Case> cases = {
        {"move the wall",
         [](Level& l) {
             l.wall->gameObject()->setPosition({30, 1, 30});
         }},
        {"move its parent",
         [](Level& l) {
             l.holder->setPosition({30, 0, 30});
         }},
        {"add a collider",
         [](Level& l) {
             addBox(*l.scene, "New", {30, 1, 30}, {1, 1, 1});
         }},
        {"destroy the wall", [](Level& l) { l.wall->gameObject()->destroy(); }},
        {"disable the collider", [](Level& l) { l.wall->setEnabled(false); }},
        {"hide its parent", [](Level& l) { l.holder->setActive(false); }},
        {"put it on the cart",
         [](Level& l) { l.wall->gameObject()->setParent(l.cart->gameObject()); }},
        {"move the cart with it",
         [](Level& l) {
             l.wall->gameObject()->setParent(l.cart->gameObject());
             l.t.frames(1, kStep);
             l.cart->setPosition({30, 1, 30});
         }},
        {"take it off the cart again",
         [](Level& l) {
             l.wall->gameObject()->setParent(l.cart->gameObject());
             l.t.frames(1, kStep);
             l.wall->gameObject()->setParent(nullptr);
             l.wall->gameObject()->setPosition({30, 1, 30});
         }},
        {"move the cart far",
         [](Level& l) {
             l.cart->setPosition({0, 1, 0});
         }},
    };
    for (int boxes : {0, 400}) {
        for (const Case& c : cases) {
            Level l;
            build(l, boxes);
            rt::PhysicsWorld& world = rt::physics(*l.t);
            // Every query once before the change, so that nothing is worked out afresh.
            for (const rt::Bounds& q : {atWall, farOff, atCart})
                world.overlapBounds(q);
            c.apply(l);
            for (int frame = 0; frame < 2; ++frame) {
                for (const rt::Bounds& q : {atWall, farOff, atCart})
                    EXPECT_EQ(world.overlapBounds(q), everyColliderMeeting(world, q))
                        << c.change << ", " << boxes << " crates, frame " << frame;
                l.t.frames(1, kStep);
            }
        }
    }
}

TEST(BroadPhase, AMovedWallStopsACharacterWhereItStandsNow) {
    for (int boxes : {0, 400}) {
        Level l;
        build(l, boxes);
        rt::CharacterController& walker = addController(*l.scene, "Walker", {-5, 1, 20});
        l.t.frames(1, kStep);
        walker.move({10, 0, 0});
        EXPECT_NEAR(walker.gameObject()->position().x, 5.0f, 1e-3f) << "nothing in the way";
        l.holder->setPosition({0, 0, 20});  // the wall now stands across the way back
        walker.move({-10, 0, 0});
        EXPECT_NEAR(walker.gameObject()->position().x, 1.0f, 1e-2f) << boxes << " crates";
        // And the cart, moved where the walker goes next, blocks it too.
        l.cart->setPosition({1, 1, 25});
        walker.move({0, 0, 10});
        EXPECT_LT(walker.gameObject()->position().z, 24.0f) << boxes << " crates";

        // Small steps, each inside the room the world keeps around the walker: a wall moved
        // in front of it between two steps stops the next one.
        rt::SceneObject& w = *walker.gameObject();
        w.setPosition({-20, 1, -20});
        walker.move({0.05f, 0, 0});
        walker.move({0.05f, 0, 0});
        const float x = w.position().x;
        l.holder->setPosition({x + 1.02f, 0, -20});  // its face 0.02 ahead of the capsule
        walker.move({0.1f, 0, 0});
        EXPECT_NEAR(w.position().x, x + 0.02f, 2e-3f) << boxes << " crates";
    }
}

// The nearest hit skips boxes beyond the nearest so far: it must still be the first of
// every hit, ties (a twin of the wall in the same place) going to the earlier collider.
TEST(BroadPhase, TheNearestHitIsTheFirstOfEveryHit) {
    auto same = [](const rt::RaycastHit& a, const rt::RaycastHit& b) {
        return a.collider == b.collider && a.distance == b.distance && a.normal == b.normal;
    };
    for (int boxes : {0, 400}) {
        Level l;
        build(l, boxes);
        addBox(*l.scene, "Twin", {0, 1, 0}, {1, 2, 6}, l.holder);
        addController(*l.scene, "Walker", {-5, 1, 20});
        l.t.frames(1, kStep);
        rt::PhysicsWorld& world = rt::physics(*l.t);
        rt::RaycastHit hit;
        ASSERT_TRUE(world.raycastStatic({-10, 1, 0}, {1, 0, 0}, 60, &hit));
        EXPECT_EQ(hit.collider, l.wall) << boxes << " crates";

        rt::Random random(7);
        auto between = [&](int lo, int hi) { return static_cast<float>(random.range(lo, hi)); };
        for (int ray = 0; ray < 400; ++ray) {
            const Vec3 from(between(-160, 160), 0.1f * between(2, 80), between(-60, 120));
            const Vec3 way(between(-10, 11), between(-10, 4), between(-10, 11));
            const auto all = world.raycastAll(from, way, 60);
            const rt::RaycastHit* firstStatic = nullptr;
            for (const rt::RaycastHit& h : all)
                if (!firstStatic && h.collider->isStatic())
                    firstStatic = &h;
            rt::RaycastHit nearest, nearestStatic;
            ASSERT_EQ(world.raycast(from, way, 60, &nearest), !all.empty()) << ray;
            ASSERT_EQ(world.raycastStatic(from, way, 60, &nearestStatic), firstStatic != nullptr)
                << ray;
            if (!all.empty()) {
                EXPECT_TRUE(same(nearest, all.front())) << boxes << " crates, ray " << ray;
            }
            if (firstStatic) {
                EXPECT_TRUE(same(nearestStatic, *firstStatic)) << boxes << " crates, ray " << ray;
            }
        }
    }
}

}  // namespace
