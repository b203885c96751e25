#pragma once
// The physics of the running scenes, as an engine system.
//
// Finding it: `rt::physics(engine)` returns the engine's world, creating it (and handing it
// to the engine, which keeps it) on first use. Colliders and bodies call it when they are
// enabled, so a scene with colliders always has a world; front ends and tests need not
// install anything. `rt::findPhysics(engine)` only looks (null when none was made yet).
//
// Each fixed physics step, after the scripts' physics-step reactions:
//   1. dynamic bodies integrate gravity, drag and angular velocity, then move by their
//      velocity against the static colliders, in pieces no longer than half the thickness
//      of their thinnest collider, so fast vehicles do not pass through walls;
//   2. trigger detection: each pair of a trigger collider and a non-trigger collider that
//      overlap, where at least one of the two moves (rigid body or character controller),
//      delivers engine.sendTriggerEnter(volume object, entering collider's object) once when
//      the overlap begins. The pair must separate (or either collider be disabled,
//      deactivated or destroyed) before it can enter again. A reaction may hide or destroy
//      any object: later deliveries of the same step skip colliders that are no longer
//      live, and nothing refers to a collider after its scene ends.
//
// Ray casts and bounds queries see every live collider, static or moving, on the layers of
// the mask; trigger volumes only when asked for. A ray that starts inside a collider does
// not hit that collider. Everything runs on the main thread, in registration order, so a
// run repeats exactly.
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/EngineSystem.h"
#include "runtime/Math.h"
#include "runtime/physics/Bounds.h"
#include "runtime/physics/BoundsTree.h"
#include "runtime/physics/Layers.h"
#include "runtime/physics/Shape.h"

namespace rt {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the collider's object
};

class PhysicsWorld final : public EngineSystem {
  public:
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // The closest hit along the ray within maxDistance (direction need not be unit length;
    // a zero direction hits nothing).
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, uint32_t layerMask = kDefaultRaycastLayers,
                 TriggerQuery triggers = TriggerQuery::Ignore) const;
    // The closest hit on a static collider (one on no body and no character controller): what
    // stands in the level, leaving out whatever moves.
    bool raycastStatic(const Vec3& origin, const Vec3& direction, float maxDistance,
                       RaycastHit* hit = nullptr, uint32_t layerMask = kDefaultRaycastLayers,
                       TriggerQuery triggers = TriggerQuery::Ignore) const;
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       TriggerQuery triggers = TriggerQuery::Ignore) const;
    // Live colliders whose world bounds meet `box`, in registration order.
    std::vector<Collider*> overlapBounds(const Bounds& box, uint32_t layerMask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::Ignore) const;
    // Live static non-trigger colliders (the level's obstacles), in registration order.
    std::vector<Collider*> staticColliders() const;

    // Moves a group of shapes together by `delta`, stopping at non-trigger colliders and
    // sliding along them. Colliders of `ignore` and of its children are left out; with
    // `staticOnly` only static colliders block. Used by bodies and character controllers.
    struct SlideResult {
        Vec3 moved{0.0f};  // the offset actually travelled
        // Each surface met on the way (pointing out of it); the list is the world's own,
        // kept from move to move, so it holds until the next slide.
        std::span<const Vec3> normals;
    };
    SlideResult slide(std::span<const Shape> shapes, const Vec3& delta, const SceneObject* ignore,
                      bool staticOnly) const;

    // Registration, done by the components themselves.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    const std::vector<Collider*>& registeredColliders() const { return colliders_; }
    // The enabled bodies (an entry may be null where a body left).
    const std::vector<RigidBody*>& registeredBodies() const { return bodies_; }

    // One step of `h` seconds (the engine calls it; tests may too).
    void physicsStep(Engine& engine, float h) override;
    void sceneEnding(Engine& engine, Scene& scene) override;

  private:
    struct TriggerPair {
        Collider* volume;
        Collider* other;
        bool operator==(const TriggerPair&) const = default;
    };
    // A live collider as of the last refresh; `order` is its place in registration order.
    struct Entry {
        Collider* collider;
        Shape shape;  // kept up to date for static colliders only
        uint32_t order;
    };

    // The broad phase. Static colliders (the level) sit in one bounding-box tree with their
    // exact boxes, moving ones in another with boxes grown by a margin, so that a body that
    // moves a little stays inside its box. Each collider's object is watched for its pose
    // (SceneObject::watchPose): a refresh updates in the trees only what moved since the
    // last one, and rebuilds the lists after colliders or bodies came or went or the
    // hierarchy changed (which decides what is static and what moves with which body).
    // A static collider's size or centre set at run time is seen when its object moves or
    // it is enabled again.
    void refresh() const;
    // The nearest hit as raycastAll would give it first; movers left out with `staticOnly`.
    bool nearestHit(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                    uint32_t layerMask, TriggerQuery triggers, bool staticOnly) const;
    void rebuild(const Scene* running, uint64_t hierarchy) const;
    void takeMoved() const;
    void placeMoved(const SceneObject& o) const;
    // Indices into statics_ (movers_) of the colliders whose tree boxes meet `box`,
    // ascending, into `out` (cleared first).
    void queryStatics(const Bounds& box, std::vector<uint32_t>& out) const;
    void queryMovers(const Bounds& box, std::vector<uint32_t>& out) const;
    // queryStatics for an area around moving collider j (or the first of `mover`'s object):
    // each mover keeps the statics meeting its box in the moving tree, found again only
    // when that box moved or a static collider moved, came or went (staticEpoch_), and
    // picks from those when the area lies inside the box.
    void staticsNear(uint32_t j, const Bounds& area, std::vector<uint32_t>& out) const;
    void staticsNear(const SceneObject* mover, const Bounds& area,
                     std::vector<uint32_t>& out) const;
    uint64_t hierarchyVersion() const;
    void integrateBodies(float h);
    void moveBody(RigidBody& body, const std::vector<Collider*>& colliders, float h);
    void detectTriggers(Engine& engine);
    void dropPairsOf(const Collider& c);

    std::vector<Collider*> colliders_;  // null: removed, dropped at the next refresh
    std::vector<RigidBody*> bodies_;    // likewise
    std::vector<TriggerPair> inside_;   // pairs overlapping since their entry

    mutable bool dirty_ = true;
    // Which collider belongs to which body depends on the hierarchy: the lists are rebuilt
    // when the hierarchy of the running scenes changed.
    Engine* engine_ = nullptr;
    mutable const Scene* seenScene_ = nullptr;
    mutable uint64_t seenHierarchy_ = 0;
    mutable std::vector<Entry> statics_;
    mutable std::vector<Entry> movers_;
    mutable std::vector<std::vector<Collider*>> bodyColliders_;  // per entry of bodies_
    mutable BoundsTree staticTree_;                              // over statics_
    mutable BoundsTree moverTree_;  // over movers_, boxes grown by a margin
    // Per watched object, the entries it places: statics_ index, or movers_ index with
    // kMoverEntry set; sorted by object.
    static constexpr uint32_t kMoverEntry = 1u << 31;
    mutable std::vector<std::pair<const SceneObject*, uint32_t>> placedBy_;
    mutable std::vector<SceneObject*> moved_;
    struct NearStatics {
        uint64_t epoch = 0;  // never one of staticEpoch_'s
        Bounds room;
        std::vector<uint32_t> statics;
    };
    mutable std::vector<NearStatics> nearMovers_;  // per entry of movers_
    mutable uint64_t staticEpoch_ = 1;
    mutable std::vector<SceneObject*> movedScratch_;
    mutable std::vector<uint32_t> scratch_;
    mutable std::vector<uint32_t> moverScratch_;
    mutable std::vector<Shape> blockers_;   // slide's, kept from move to move
    mutable std::vector<Vec3> normals_;     // the same, for the surfaces a slide met
    mutable std::vector<ShapePair> pairs_;  // slide's shapes against its blockers
};

PhysicsWorld& physics(Engine& engine);
PhysicsWorld* findPhysics(Engine& engine);

}  // namespace rt
