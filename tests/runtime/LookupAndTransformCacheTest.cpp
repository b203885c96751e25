// The engine's lookups go through an index, world transforms are cached and the physics
// world keeps its static shapes between steps. Each is checked where it could go stale:
// renames, re-tags, (de)activation, reparenting, destruction within a frame and a load.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/Script.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/physics/PhysicsWorld.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

using rt::SceneObject;
using rt::Vec3;
using testing_support::TestEngine;

namespace {

class Marker : public rt::Script {
    RT_TYPE(Marker)
};

// Looks itself up by name and tag on every frame reaction, after it renames an object.
class Renamer : public rt::Script {
    RT_TYPE(Renamer)
  public:
    SceneObject* other = nullptr;
    SceneObject* foundAfterRename = nullptr;
    void onFrame() override {
        if (!other || foundAfterRename)
            return;
        other->setName("Renamed");
        foundAfterRename = engine().find("Renamed");
    }
};

class Lookups : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::TypeRegistry::global().add<Marker>();
        rt::TypeRegistry::global().add<Renamer>();
    }
    TestEngine t;
};

TEST_F(Lookups, FindFollowsRenamesRetagsActivityAndHierarchyOrder) {
    auto scene = std::make_unique<rt::Scene>("level");
    SceneObject& levelA = scene->createObject("LevelA");
    SceneObject& levelB = scene->createObject("LevelB");
    SceneObject& robotA = scene->createObject("Robot", &levelA);
    SceneObject& robotB = scene->createObject("Robot", &levelB);
    robotA.setTag("Player");
    robotB.setTag("Player");
    levelA.setActive(false);
    rt::Scene& s = t.open(std::move(scene));

    // Only the active one counts, and activity is seen at once.
    EXPECT_EQ(t->find("Robot"), &robotB);
    EXPECT_EQ(t->findWithTag("Player"), &robotB);
    levelA.setActive(true);
    EXPECT_EQ(t->find("Robot"), &robotA);  // first in hierarchy order
    EXPECT_EQ(t->findAllWithTag("Player"), (std::vector<SceneObject*>{&robotA, &robotB}));

    // Reparenting changes the hierarchy order.
    robotA.setParent(&levelB);
    EXPECT_EQ(t->find("Robot"), &robotB);
    EXPECT_EQ(t->findAllWithTag("Player"), (std::vector<SceneObject*>{&robotB, &robotA}));

    // Renames and re-tags move the object in the index.
    robotB.setName("Ambulance");
    robotB.setTag("Untagged");
    EXPECT_EQ(t->find("Ambulance"), &robotB);
    EXPECT_EQ(t->find("Robot"), &robotA);
    EXPECT_EQ(t->findWithTag("Player"), &robotA);
    robotA.setTag("Hospital");
    EXPECT_EQ(t->findWithTag("Player"), nullptr);
    EXPECT_EQ(t->findWithTag("Hospital"), &robotA);

    // Destroyed during a frame: still there until the frame ends, then gone.
    SceneObject& spawned = s.createObject("Spawned", &levelB);
    spawned.setTag("Player");
    EXPECT_EQ(t->findWithTag("Player"), &spawned);
    spawned.destroy();
    EXPECT_EQ(t->find("Spawned"), &spawned);
    t.frames(1);
    EXPECT_EQ(t->find("Spawned"), nullptr);
    EXPECT_EQ(t->findWithTag("Player"), nullptr);
}

TEST_F(Lookups, ARenameDuringAReactionIsFoundInTheSameFrame) {
    auto scene = std::make_unique<rt::Scene>("level");
    SceneObject& other = scene->createObject("Before");
    auto& r = scene->createObject("Script").addComponent<Renamer>();
    r.other = &other;
    t.open(std::move(scene));
    t.frames(2);
    EXPECT_EQ(r.foundAfterRename, &other);
    EXPECT_EQ(t->find("Before"), nullptr);
}

TEST_F(Lookups, ComponentsOfTypeSeeAttachesDestructionsAndActivity) {
    auto scene = std::make_unique<rt::Scene>("level");
    SceneObject& a = scene->createObject("A");
    SceneObject& b = scene->createObject("B");
    Marker& ma = a.addComponent<Marker>();
    rt::Scene& s = t.open(std::move(scene));
    t.frames(1);
    EXPECT_EQ(t->componentsOfType<Marker>(), (std::vector<Marker*>{&ma}));

    Marker& mb = b.addComponent<Marker>();
    Marker& mc = s.createObject("C").addComponent<Marker>();
    EXPECT_EQ(t->componentsOfType<Marker>(), (std::vector<Marker*>{&ma, &mb, &mc}));
    EXPECT_EQ(t->componentsNamed("Marker").size(), 3u);

    b.setActive(false);
    EXPECT_EQ(t->componentsOfType<Marker>(true), (std::vector<Marker*>{&ma, &mc}));
    EXPECT_EQ(t->componentsNamed("Marker", true).size(), 2u);

    a.destroy();
    t.frames(1);
    EXPECT_EQ(t->componentsOfType<Marker>(), (std::vector<Marker*>{&mb, &mc}));
    EXPECT_EQ(t->componentsNamed("Marker").size(), 2u);
}

TEST_F(Lookups, ALoadLeavesOnlyTheNewSceneAndWhatWasKept) {
    auto first = std::make_unique<rt::Scene>("first");
    SceneObject& music = first->createObject("Music");
    music.setTag("Music");
    music.addComponent<Marker>();
    first->createObject("Old").addComponent<Marker>();
    t.open(std::move(first));
    t->keepAcrossLoads(music);

    auto second = std::make_unique<rt::Scene>("second");
    SceneObject& fresh = second->createObject("Old");  // the same name in the new scene
    fresh.addComponent<Marker>();
    t.open(std::move(second));
    t.frames(1);
    EXPECT_EQ(t->find("Old"), &fresh);
    EXPECT_EQ(t->findWithTag("Music"), &music);
    EXPECT_EQ(t->componentsOfType<Marker>().size(), 2u);
    EXPECT_EQ(t->componentsNamed("Marker").size(), 2u);
}

// ---- cached world transforms ---------------------------------------------------------------

// The world matrix worked out from the local values up the chain, with no cache.
glm::mat4 uncachedWorld(const SceneObject& o) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), o.localPosition()) *
                      glm::mat4_cast(o.localRotation()) *
                      glm::scale(glm::mat4(1.0f), o.localScale());
    return o.parent() ? uncachedWorld(*o.parent()) * local : local;
}

void expectWorldMatches(const SceneObject& o, const char* when) {
    SCOPED_TRACE(std::string(o.name()) + " " + when);
    const glm::mat4 want = uncachedWorld(o);
    const Vec3 position(want[3]);
    EXPECT_NEAR(glm::distance(o.position(), position), 0.0f, 1e-4f);
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(glm::distance(o.localToWorld()[c], want[c]), 0.0f, 1e-4f);
    EXPECT_NEAR(
        glm::distance(o.forward(), Vec3(want * glm::vec4(0, 0, 1, 0)) / glm::length(Vec3(want[2]))),
        0.0f, 1e-4f);
    const glm::vec4 back = o.worldToLocal() * glm::vec4(position, 1.0f);
    EXPECT_NEAR(glm::distance(Vec3(back), Vec3(0.0f)), 0.0f, 1e-3f);
}

TEST_F(Lookups, PathsFollowRenamesMovesCreationAndDestruction) {
    auto scene = std::make_unique<rt::Scene>("s");
    SceneObject& canvas = scene->createObject("Canvas");
    SceneObject& panel = scene->createObject("Panel", &canvas);
    SceneObject& button = scene->createObject("Go", &panel);
    t.open(std::move(scene));
    rt::Scene& s = *t->activeScene();
    EXPECT_EQ(s.findPath("/Canvas/Panel/Go"), &button);
    EXPECT_EQ(s.findPath("/Canvas/Panel/Stop"), nullptr);

    panel.setName("Win");
    EXPECT_EQ(s.findPath("/Canvas/Panel/Go"), nullptr);
    EXPECT_EQ(s.findPath("/Canvas/Win/Go"), &button);

    SceneObject& stop = s.createObject("Stop", &panel);
    EXPECT_EQ(s.findPath("Canvas/Win/Stop"), &stop);
    button.setParent(&canvas);
    EXPECT_EQ(s.findPath("/Canvas/Win/Go"), nullptr);
    EXPECT_EQ(s.findPath("/Canvas/Go"), &button);

    // An earlier object of the same name comes first; a destroyed one is found until it
    // leaves at the end of the frame.
    SceneObject& first = s.createObject("Go", &panel);
    stop.setName("Go");
    EXPECT_EQ(s.findPath("/Canvas/Win/Go"), &stop);
    stop.destroy();
    EXPECT_EQ(s.findPath("/Canvas/Win/Go"), &stop);
    t.frames(1);
    EXPECT_EQ(s.findPath("/Canvas/Win/Go"), &first);
}

// Roots leave the list from anywhere (destroyed, made a child) and come back at its end; the
// list, the paths and the walk over every object keep to what is there, in order.
TEST_F(Lookups, RootsLeavingAndComingBackKeepTheirOrder) {
    auto scene = std::make_unique<rt::Scene>("s");
    for (const char* name : {"A", "B", "C", "D", "E"})
        scene->createObject(name);
    t.open(std::move(scene));
    rt::Scene& s = *t->activeScene();
    auto names = [&] {
        std::string out;
        for (const SceneObject* r : s.roots())
            out += r->name();
        std::string walked;
        s.forEachObject([&](SceneObject& o) { walked += o.name(); });
        return out + "|" + walked;
    };
    SceneObject& a = *s.findPath("/A");
    SceneObject& c = *s.findPath("/C");
    s.findPath("/B")->destroy();
    c.setParent(&a);
    EXPECT_EQ(s.findPath("/C"), nullptr);
    EXPECT_EQ(s.findPath("/D")->name(), "D");
    t.frames(1);
    EXPECT_EQ(names(), "ADE|ACDE");
    c.setParent(nullptr);
    s.findPath("/E")->setParent(&c);
    EXPECT_EQ(names(), "ADC|ADCE");
    EXPECT_EQ(s.findPath("/C/E")->name(), "E");
}

TEST(TransformCache, WorldValuesFollowEveryChangeUpTheChain) {
    TestEngine t;
    auto scene = std::make_unique<rt::Scene>("level");
    SceneObject& root = scene->createObject("Root");
    SceneObject& arm = scene->createObject("Arm", &root);
    SceneObject& hand = scene->createObject("Hand", &arm);
    SceneObject& other = scene->createObject("Other");
    rt::Scene& s = t.open(std::move(scene));
    arm.setLocalPosition({0, 1, 0});
    hand.setLocalPosition({0, 0, 2});
    other.setPosition({5, 0, 0});
    expectWorldMatches(hand, "at first");

    // Read (and so cached), then changed above in every way a transform changes.
    root.setPosition({3, 0, 0});
    expectWorldMatches(hand, "after the root moved");
    root.setEulerAngles({0, 90, 0});
    expectWorldMatches(hand, "after the root turned");
    arm.setLocalScale({2, 2, 2});
    expectWorldMatches(hand, "after the arm grew");
    EXPECT_NEAR(hand.lossyScale().x, 2.0f, 1e-5f);
    root.rotateAround({0, 0, 0}, {0, 1, 0}, 45);
    expectWorldMatches(hand, "after the root turned about a point");
    arm.rotateLocal({10, 0, 0});
    expectWorldMatches(hand, "after the arm turned on itself");

    // Reparenting, keeping the world pose and not.
    const Vec3 before = hand.position();
    hand.setParent(&other);
    EXPECT_NEAR(glm::distance(hand.position(), before), 0.0f, 1e-4f);
    other.setPosition({0, 7, 0});
    expectWorldMatches(hand, "after its new parent moved");
    hand.setParent(&arm, false);
    expectWorldMatches(hand, "after reparenting without keeping the pose");
    arm.setParent(nullptr);
    root.setPosition({-4, 0, 0});
    expectWorldMatches(hand, "after the arm became a root and the old root moved");

    // A destroyed object has left its parent but still reads right.
    SceneObject& tip = s.createObject("Tip", &hand);
    tip.setLocalPosition({1, 0, 0});
    expectWorldMatches(tip, "before its destruction");
    tip.destroy();
    t.frames(1);
    hand.setLocalPosition({0, 0, 9});
    expectWorldMatches(tip, "destroyed, after its parent moved");
}

// ---- static colliders between physics steps ------------------------------------------------

// A collider keeps its world shape and the box around it between reads: both follow every
// move of its object and of the object's parents, the collider's own fields, and a
// destroyed object. The box is read first, so it brings itself up to date.
TEST(ShapeCache, AColliderShapeFollowsItsTransformAndFields) {
    rt::registerPhysicsTypes();
    TestEngine t;
    auto scene = std::make_unique<rt::Scene>("level");
    SceneObject& crowd = scene->createObject("Crowd");
    SceneObject& walker = scene->createObject("Walker", &crowd);
    auto& body = walker.addComponent<rt::CharacterController>();
    auto& box = walker.addComponent<rt::BoxCollider>();
    t.open(std::move(scene));
    auto boundsMatch = [](const rt::Collider& c) {
        const rt::Bounds kept = c.bounds();
        const rt::Bounds fresh = c.worldShape().bounds();
        EXPECT_EQ(kept.center, fresh.center);
        EXPECT_EQ(kept.extents, fresh.extents);
    };
    auto capsuleIs = [&](Vec3 centre, float radius, float half) {
        boundsMatch(body);
        const rt::Shape s = body.worldShape();
        EXPECT_EQ(s.center, centre);
        EXPECT_EQ(s.radius, radius);
        EXPECT_EQ(s.b.y - s.center.y, half);
    };
    capsuleIs({0, 0, 0}, 0.5f, 0.5f);
    walker.setPosition({1, 0, 0});
    capsuleIs({1, 0, 0}, 0.5f, 0.5f);
    crowd.setPosition({0, 0, 5});
    capsuleIs({1, 0, 5}, 0.5f, 0.5f);
    crowd.setLocalScale({2, 2, 2});
    capsuleIs({2, 0, 5}, 1.0f, 1.0f);
    body.radius = 0.25f;
    capsuleIs({2, 0, 5}, 0.5f, 1.5f);
    body.center = {0, 1, 0};
    capsuleIs({2, 2, 5}, 0.5f, 1.5f);
    boundsMatch(box);
    box.size = {2, 4, 6};
    boundsMatch(box);
    EXPECT_EQ(box.worldShape().halfExtents, Vec3(2, 4, 6));
    EXPECT_EQ(box.bounds().extents, Vec3(2, 4, 6));
    walker.setParent(nullptr);
    capsuleIs({2, 1, 5}, 0.25f, 0.75f);  // where it stood, at its own scale

    walker.destroy();
    t.frames(1);
    walker.setPosition({7, 0, 0});
    capsuleIs({7, 1, 0}, 0.25f, 0.75f);
}

// A world rotation is set through the parent's kept inverse: it follows the parent's turns,
// its parents' and a new parent.
TEST(TransformCache, SettingAWorldRotationFollowsTheParentsTurns) {
    rt::Scene scene("s");
    SceneObject& top = scene.createObject("Top");
    SceneObject& arm = scene.createObject("Arm", &top);
    SceneObject& hand = scene.createObject("Hand", &arm);
    SceneObject& other = scene.createObject("Other");
    const rt::Quat want = rt::eulerToRotation({0, 30, 0});
    auto holds = [&] {
        hand.setRotation(want);
        EXPECT_LT(glm::length(rt::Vec3(hand.forward() - want * rt::kForward)), 1e-5f);
    };
    holds();
    arm.setLocalEulerAngles({0, 90, 0});
    holds();
    top.setEulerAngles({45, 0, 0});
    holds();
    other.setEulerAngles({0, 0, 60});
    hand.setParent(&other);
    holds();
}

// Setting the pose an object already has (scripts copy a rotation onto figures every frame)
// changes nothing: its version and its children's world values stay. A value that differs
// in any bit, a negative zero for a positive one included, is a change like any other, and
// a parent's move still reaches an object set to the same world pose.
TEST(TransformCache, SettingTheSamePoseKeepsTheCachesAndAnyOtherValueMoves) {
    rt::Scene scene("s");
    SceneObject& top = scene.createObject("Top");
    SceneObject& figure = scene.createObject("Figure", &top);
    SceneObject& part = scene.createObject("Part", &figure);
    top.setLocalEulerAngles({0, 40, 0});
    figure.setLocalPosition({1, 2, 3});
    part.setLocalPosition({0, 1, 0});
    const rt::Quat turn = rt::eulerToRotation({0, 75, 0});
    const Vec3 place(3, 2, 1);
    figure.setRotation(turn);
    figure.setPosition(place);
    expectWorldMatches(part, "at first");
    const uint32_t version = figure.transformVersion();
    const uint32_t partVersion = part.transformVersion();
    figure.setRotation(turn);
    figure.setPosition(place);
    EXPECT_EQ(figure.transformVersion(), version);
    EXPECT_EQ(part.transformVersion(), partVersion);
    expectWorldMatches(part, "after the same pose was set");

    SceneObject& root = scene.createObject("Root");
    root.setPosition({0, 5, 0});
    root.localToWorld();  // read, so that the next change is a change of what was read
    const uint32_t rootVersion = root.transformVersion();
    root.setPosition({-0.0f, 5, 0});  // the same place, another value
    EXPECT_NE(root.transformVersion(), rootVersion);
    EXPECT_TRUE(std::signbit(root.position().x));

    const Vec3 held = figure.position();
    top.setPosition({4, 0, 0});
    figure.localToWorld();
    EXPECT_NE(figure.transformVersion(), version);
    figure.setPosition(held);
    EXPECT_NEAR(glm::distance(figure.position(), held), 0.0f, 1e-5f);
    expectWorldMatches(part, "after its parent moved and it was put back");
}

TEST(StaticShapes, AMovedOrReparentedStaticColliderIsSeenWhereItIsNow) {
    rt::registerPhysicsTypes();
    TestEngine t;
    auto scene = std::make_unique<rt::Scene>("level");
    physics_tests::addGround(*scene);
    rt::BoxCollider& wall = physics_tests::addBox(*scene, "Wall", {0, 1, 10}, {4, 2, 1});
    rt::RigidBody& cart =
        physics_tests::addBoxBody(*scene, "Cart", {20, 0.5f, 0}, {1, 1, 1}, false);
    cart.isKinematic = true;
    t.open(std::move(scene));
    t.frames(2, physics_tests::kStep);
    rt::PhysicsWorld& world = rt::physics(*t);
    rt::RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 50, &hit));
    EXPECT_EQ(hit.collider, &wall);

    // Moved by a script between steps, and then after a step.
    wall.gameObject()->setPosition({0, 1, 30});
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 50, &hit));
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
    t.frames(1, physics_tests::kStep);
    wall.gameObject()->setPosition({0, 1, 12});
    t.frames(1, physics_tests::kStep);
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 50, &hit));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);

    // Hung under a body it moves with the body and is no longer a static collider.
    wall.gameObject()->setParent(cart.gameObject());
    EXPECT_EQ(world.staticColliders().size(), 1u);  // the ground only
    cart.gameObject()->setPosition({20, 0.5f, 40});
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_NEAR(hit.point.z, 51.5f, 1e-3f);
}

// The engine keeps the answer to "which system of this type" until systems are added or
// removed: a lookup made before the world existed, or after it left, is not kept.
TEST(SystemLookup, FollowsSystemsAddedAndRemoved) {
    TestEngine t;
    EXPECT_EQ(rt::findPhysics(*t), nullptr);
    rt::PhysicsWorld& world = rt::physics(*t);
    EXPECT_EQ(rt::findPhysics(*t), &world);
    t->removeSystem(&world);
    EXPECT_EQ(rt::findPhysics(*t), nullptr);
    rt::PhysicsWorld other;
    t->addSystem(&other);
    EXPECT_EQ(rt::findPhysics(*t), &other);
    t->removeSystem(&other);
}

}  // namespace
