#include "runtime/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "runtime/Engine.h"
#include "runtime/Scene.h"
#include "runtime/SceneObject.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/RigidBody.h"

namespace rt {

namespace {

// Contacts closer than this count as touching.
constexpr float kSkin = 1e-4f;
// No single move is cut into more pieces than this.
constexpr int kMaxPieces = 256;
// Push-out rounds per piece (several surfaces may be met at once, such as floor and wall).
constexpr int kResolveRounds = 4;

bool isWithin(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root)
            return true;
    return false;
}

// Hidden, destroyed or waiting to be destroyed at the end of the frame.
bool isGone(const Collider& c) {
    if (!c.isLive())
        return true;
    for (const SceneObject* o = c.gameObject(); o; o = o->parent())
        if (o->destroyPending())
            return true;
    return false;
}

bool passes(const Collider& c, uint32_t layerMask, TriggerQuery triggers) {
    if (c.isTrigger && triggers == TriggerQuery::Ignore)
        return false;
    return (layerBit(c.layer) & layerMask) != 0;
}

}  // namespace

// ---- finding the world -----------------------------------------------------------------

PhysicsWorld* findPhysics(Engine& engine) {
    return engine.system<PhysicsWorld>();
}

PhysicsWorld& physics(Engine& engine) {
    if (PhysicsWorld* w = findPhysics(engine))
        return *w;
    return engine.ownSystem(std::make_unique<PhysicsWorld>());
}

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    engine_ = &c.engine();
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    std::replace(colliders_.begin(), colliders_.end(), &c, static_cast<Collider*>(nullptr));
    dropPairsOf(c);
    dirty_ = true;
}

void PhysicsWorld::addBody(RigidBody& b) {
    engine_ = &b.engine();
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end())
        bodies_.push_back(&b);
    dirty_ = true;
}

void PhysicsWorld::removeBody(RigidBody& b) {
    std::replace(bodies_.begin(), bodies_.end(), &b, static_cast<RigidBody*>(nullptr));
    dirty_ = true;
}

void PhysicsWorld::dropPairsOf(const Collider& c) {
    std::erase_if(inside_, [&](const TriggerPair& p) { return p.volume == &c || p.other == &c; });
}

void PhysicsWorld::sceneEnding(Engine& /*engine*/, Scene& scene) {
    auto inScene = [&](const Component* c) { return c && &c->gameObject()->scene() == &scene; };
    std::erase_if(inside_,
                  [&](const TriggerPair& p) { return inScene(p.volume) || inScene(p.other); });
    std::erase_if(colliders_, [&](Collider* c) { return !c || inScene(c); });
    std::erase_if(bodies_, [&](RigidBody* b) { return !b || inScene(b); });
    statics_.clear();
    movers_.clear();
    placedBy_.clear();
    bodyColliders_.clear();
    dirty_ = true;
}

uint64_t PhysicsWorld::hierarchyVersion() const {
    if (!engine_)
        return 0;
    const Scene* running = engine_->activeScene();
    return (running ? running->hierarchyVersion() : 0) +
           engine_->persistentScene().hierarchyVersion();
}

void PhysicsWorld::refresh() const {
    const Scene* running = engine_ ? engine_->activeScene() : nullptr;
    const uint64_t hierarchy = hierarchyVersion();
    takeMoved();
    if (dirty_ || running != seenScene_ || hierarchy != seenHierarchy_)
        return rebuild(running, hierarchy);
    if (moved_.empty())
        return;
    for (const SceneObject* o : moved_)
        placeMoved(*o);
    // A tree fitted again more often than it holds boxes is built afresh.
    auto tighten = [](BoundsTree& tree) {
        if (tree.refits() <= tree.size())
            return;
        std::vector<Bounds> boxes(tree.size());
        for (uint32_t i = 0; i < boxes.size(); ++i)
            boxes[i] = tree.box(i);
        tree.build(boxes);
    };
    tighten(staticTree_);
    tighten(moverTree_);
}

void PhysicsWorld::takeMoved() const {
    moved_.clear();
    if (!engine_)
        return;
    for (Scene* scene : {engine_->activeScene(), &engine_->persistentScene()}) {
        if (!scene)
            continue;
        scene->takeMoved(movedScratch_);
        moved_.insert(moved_.end(), movedScratch_.begin(), movedScratch_.end());
    }
}

namespace {
// How far a moving collider may go before its box in the tree is moved.
constexpr float kMoverMargin = 1.0f;

bool within(const Bounds& inner, const Bounds& outer) {
    const Vec3 d = glm::abs(inner.center - outer.center) + inner.extents;
    return d.x <= outer.extents.x && d.y <= outer.extents.y && d.z <= outer.extents.z;
}
}  // namespace

void PhysicsWorld::placeMoved(const SceneObject& o) const {
    auto it = std::lower_bound(placedBy_.begin(), placedBy_.end(),
                               std::pair<const SceneObject*, uint32_t>(&o, 0));
    for (; it != placedBy_.end() && it->first == &o; ++it) {
        if ((it->second & kMoverEntry) == 0) {
            Entry& e = statics_[it->second];
            e.shape = e.collider->worldShape();
            staticTree_.update(it->second, e.shape.bounds());
            ++staticEpoch_;
            continue;
        }
        const uint32_t j = it->second & ~kMoverEntry;
        const Bounds box = movers_[j].collider->bounds();
        if (!within(box, moverTree_.box(j)))
            moverTree_.update(j, box.expanded(kMoverMargin));
    }
}

void PhysicsWorld::rebuild(const Scene* running, uint64_t hierarchy) const {
    dirty_ = false;
    seenScene_ = running;
    seenHierarchy_ = hierarchy;
    statics_.clear();
    movers_.clear();
    placedBy_.clear();
    bodyColliders_.assign(bodies_.size(), {});
    std::unordered_map<const RigidBody*, size_t> bodyIndex;
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i])
            bodyIndex[bodies_[i]] = i;
    std::vector<Bounds> staticBoxes, moverBoxes;
    for (uint32_t order = 0; order < colliders_.size(); ++order) {
        Collider* c = colliders_[order];
        if (!c || !c->isLive())
            continue;
        SceneObject& o = *c->gameObject();
        o.watchPose();
        RigidBody* body = c->attachedRigidBody();
        if (!body && !c->isCharacterController()) {
            placedBy_.emplace_back(&o, static_cast<uint32_t>(statics_.size()));
            statics_.push_back(Entry{c, c->worldShape(), order});
            staticBoxes.push_back(statics_.back().shape.bounds());
            continue;
        }
        placedBy_.emplace_back(&o, static_cast<uint32_t>(movers_.size()) | kMoverEntry);
        movers_.push_back(Entry{c, Shape{}, order});
        moverBoxes.push_back(c->bounds().expanded(kMoverMargin));
        auto it = bodyIndex.find(body);
        if (body && !c->isTrigger && it != bodyIndex.end())
            bodyColliders_[it->second].push_back(c);
    }
    std::sort(placedBy_.begin(), placedBy_.end());
    ++staticEpoch_;
    nearMovers_.assign(movers_.size(), NearStatics{});
    // The level seldom changes: a tree whose boxes all stay where they were is kept.
    if (!staticTree_.sameBoxes(staticBoxes))
        staticTree_.build(staticBoxes);
    moverTree_.build(moverBoxes);
}

void PhysicsWorld::queryStatics(const Bounds& box, std::vector<uint32_t>& out) const {
    staticTree_.query(box, out);
}

void PhysicsWorld::staticsNear(const SceneObject* mover, const Bounds& area,
                               std::vector<uint32_t>& out) const {
    auto it = std::lower_bound(placedBy_.begin(), placedBy_.end(),
                               std::pair<const SceneObject*, uint32_t>(mover, 0));
    for (; it != placedBy_.end() && it->first == mover; ++it)
        if (it->second & kMoverEntry)
            return staticsNear(it->second & ~kMoverEntry, area, out);
    queryStatics(area, out);
}

void PhysicsWorld::staticsNear(uint32_t j, const Bounds& area, std::vector<uint32_t>& out) const {
    const Bounds& room = moverTree_.box(j);
    if (!within(area, room))
        return queryStatics(area, out);
    NearStatics& near = nearMovers_[j];
    if (near.epoch != staticEpoch_ || near.room.center != room.center ||
        near.room.extents != room.extents) {
        queryStatics(room, near.statics);
        near.epoch = staticEpoch_;
        near.room = room;
    }
    // What meets the area among what meets the room around it: what the tree gives for the
    // area itself, in the same order.
    out.clear();
    for (uint32_t i : near.statics)
        if (staticTree_.box(i).intersects(area))
            out.push_back(i);
}

void PhysicsWorld::queryMovers(const Bounds& box, std::vector<uint32_t>& out) const {
    moverTree_.query(box, out);
}

// ---- queries ---------------------------------------------------------------------------

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit* hit, uint32_t layerMask, TriggerQuery triggers) const {
    return nearestHit(origin, direction, maxDistance, hit, layerMask, triggers, false);
}

bool PhysicsWorld::raycastStatic(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 RaycastHit* hit, uint32_t layerMask, TriggerQuery triggers) const {
    return nearestHit(origin, direction, maxDistance, hit, layerMask, triggers, true);
}

bool PhysicsWorld::nearestHit(const Vec3& origin, const Vec3& direction, float maxDistance,
                              RaycastHit* hit, uint32_t layerMask, TriggerQuery triggers,
                              bool staticOnly) const {
    const Vec3 dir = normalizedOrZero(direction);
    if (dir == Vec3(0.0f) || !(maxDistance >= 0.0f))
        return false;
    refresh();
    // The nearest by distance, then by registration order, as raycastAll sorts them.
    const float none = std::numeric_limits<float>::infinity();
    float bestT = none;
    Vec3 bestNormal(0.0f);
    const Entry* best = nullptr;
    auto test = [&](const Entry& e, const Shape& shape) {
        if (!passes(*e.collider, layerMask, triggers) || isGone(*e.collider))
            return none;
        float t;
        Vec3 n;
        if (!rayShape(shape, origin, dir, maxDistance, &t, &n))
            return none;
        if (!best || t < bestT || (t == bestT && e.order < best->order)) {
            bestT = t;
            bestNormal = n;
            best = &e;
        }
        return t;
    };
    staticTree_.nearestOnRay(origin, dir, maxDistance,
                             [&](uint32_t i) { return test(statics_[i], statics_[i].shape); });
    if (!staticOnly) {
        moverTree_.queryRay(origin, dir, maxDistance, scratch_);
        for (uint32_t j : scratch_)
            test(movers_[j], movers_[j].collider->worldShape());
    }
    if (!best)
        return false;
    if (hit) {
        hit->distance = bestT;
        hit->point = origin + dir * bestT;
        hit->normal = bestNormal;
        hit->collider = best->collider;
        hit->object = best->collider->gameObject();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 TriggerQuery triggers) const {
    std::vector<std::pair<uint32_t, RaycastHit>> found;  // registration order, hit
    const Vec3 dir = normalizedOrZero(direction);
    if (dir == Vec3(0.0f) || !(maxDistance >= 0.0f))
        return {};
    refresh();
    auto test = [&](const Entry& e, const Shape& shape) {
        if (!passes(*e.collider, layerMask, triggers) || isGone(*e.collider))
            return;
        float t;
        Vec3 n;
        if (!rayShape(shape, origin, dir, maxDistance, &t, &n))
            return;
        RaycastHit h;
        h.distance = t;
        h.point = origin + dir * t;
        h.normal = n;
        h.collider = e.collider;
        h.object = e.collider->gameObject();
        found.emplace_back(e.order, h);
    };
    staticTree_.queryRay(origin, dir, maxDistance, scratch_);
    for (uint32_t i : scratch_)
        test(statics_[i], statics_[i].shape);
    moverTree_.queryRay(origin, dir, maxDistance, scratch_);
    for (uint32_t j : scratch_)
        test(movers_[j], movers_[j].collider->worldShape());
    // Nearest first; equal distances in registration order, so results repeat exactly.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance)
            return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    std::vector<RaycastHit> out;
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::overlapBounds(const Bounds& box, uint32_t layerMask,
                                                   TriggerQuery triggers) const {
    refresh();
    std::vector<std::pair<uint32_t, Collider*>> found;
    queryStatics(box, scratch_);
    for (uint32_t i : scratch_) {
        const Entry& e = statics_[i];
        if (passes(*e.collider, layerMask, triggers) && !isGone(*e.collider))
            found.emplace_back(e.order, e.collider);
    }
    queryMovers(box, scratch_);
    for (uint32_t j : scratch_) {
        const Entry& e = movers_[j];
        if (passes(*e.collider, layerMask, triggers) && !isGone(*e.collider) &&
            e.collider->bounds().intersects(box))
            found.emplace_back(e.order, e.collider);
    }
    std::sort(found.begin(), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

std::vector<Collider*> PhysicsWorld::staticColliders() const {
    refresh();
    std::vector<Collider*> out;
    for (const Entry& e : statics_)
        if (!e.collider->isTrigger && !isGone(*e.collider))
            out.push_back(e.collider);
    return out;
}

// ---- moving with collisions ------------------------------------------------------------

PhysicsWorld::SlideResult PhysicsWorld::slide(std::span<const Shape> shapes, const Vec3& delta,
                                              const SceneObject* ignore, bool staticOnly) const {
    SlideResult result;
    normals_.clear();
    const float length = glm::length(delta);
    if (shapes.empty() || !(length > 0.0f) || !std::isfinite(length))
        return result;
    refresh();

    // Everything the shapes could meet on the way.
    Bounds area = shapes.front().bounds();
    for (const Shape& s : shapes)
        area = area.encapsulate(s.bounds()).encapsulate(s.moved(delta).bounds());
    area = area.expanded(0.05f);
    std::vector<Shape>& blockers = blockers_;
    blockers.clear();
    staticsNear(ignore, area, scratch_);
    for (uint32_t i : scratch_) {
        const Entry& e = statics_[i];
        if (!e.collider->isTrigger && !isWithin(e.collider->gameObject(), ignore) &&
            !isGone(*e.collider))
            blockers.push_back(e.shape);
    }
    if (!staticOnly) {
        queryMovers(area, scratch_);
        for (uint32_t j : scratch_) {
            const Entry& e = movers_[j];
            if (e.collider->isTrigger || isWithin(e.collider->gameObject(), ignore) ||
                isGone(*e.collider))
                continue;
            if (e.collider->bounds().intersects(area))
                blockers.push_back(e.collider->worldShape());
        }
    }
    if (blockers.empty()) {
        result.moved = delta;
        return result;
    }

    // Cut the move into pieces no longer than half the thinnest shape: a piece can then
    // only reach a little way into a wall, and the shortest way out is back.
    float thinnest = std::numeric_limits<float>::max();
    for (const Shape& s : shapes)
        thinnest = std::min(thinnest, s.thickness());
    const float pieceLength = std::max(0.5f * thinnest, 0.01f);
    const int pieces = std::clamp(static_cast<int>(std::ceil(length / pieceLength)), 1, kMaxPieces);
    Vec3 step = delta / static_cast<float>(pieces);
    Vec3 offset(0.0f);
    // Each shape meets each blocker in every piece and round: what does not depend on
    // where the shape stands is worked out once.
    std::vector<ShapePair>& pairs = pairs_;
    pairs.clear();
    for (const Shape& fixed : blockers)
        for (const Shape& s : shapes)
            pairs.emplace_back(s, fixed);
    for (int piece = 0; piece < pieces; ++piece) {
        offset += step;
        for (int round = 0; round < kResolveRounds; ++round) {
            bool pushed = false;
            for (const ShapePair& pair : pairs) {
                Contact c;
                if (!pair.contact(offset, &c, kSkin))
                    continue;
                const float into = glm::dot(step, c.normal);
                if (c.depth > 0.0f) {
                    offset += c.normal * c.depth;
                    pushed = true;
                }
                if (c.depth > kSkin || into < -1e-7f) {
                    normals_.push_back(c.normal);
                    // The rest of the move slides along the surface.
                    if (into < 0.0f)
                        step -= c.normal * into;
                }
            }
            if (!pushed)
                break;
        }
    }
    result.moved = offset;
    result.normals = normals_;
    return result;
}

void PhysicsWorld::moveBody(RigidBody& body, const std::vector<Collider*>& colliders, float h) {
    if (body.useGravity)
        body.velocity += gravity * h;
    body.velocity *= std::max(0.0f, 1.0f - body.drag * h);
    body.angularVelocity *= std::max(0.0f, 1.0f - body.angularDrag * h);
    const float spin = glm::length(body.angularVelocity);
    if (!body.freezeRotation && spin > 1e-9f)
        body.setRotation(angleAxis(glm::degrees(spin * h), body.angularVelocity) * body.rotation());

    const Vec3 delta = body.velocity * h;
    std::vector<Shape> shapes;
    for (Collider* c : colliders)
        if (!isGone(*c))
            shapes.push_back(c->worldShape());
    if (shapes.empty()) {
        body.setPosition(body.position() + delta);
        return;
    }
    SlideResult r = slide(shapes, delta, body.gameObject(), true);
    body.setPosition(body.position() + r.moved);
    // What pointed into a surface is gone: no bounce.
    for (const Vec3& n : r.normals) {
        const float into = glm::dot(body.velocity, n);
        if (into < 0.0f)
            body.velocity -= n * into;
    }
}

void PhysicsWorld::integrateBodies(float h) {
    refresh();
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n && i < bodyColliders_.size(); ++i) {
        RigidBody* b = bodies_[i];
        if (!b || b->isKinematic || !b->isActiveAndEnabled())
            continue;
        moveBody(*b, bodyColliders_[i], h);
    }
}

// ---- trigger volumes -------------------------------------------------------------------

void PhysicsWorld::detectTriggers(Engine& engine) {
    refresh();
    std::vector<TriggerPair> now;
    auto sameBody = [](const Collider& a, const Collider& b) {
        RigidBody* ra = a.attachedRigidBody();
        return (ra && ra == b.attachedRigidBody()) || a.gameObject() == b.gameObject();
    };
    auto overlap = [](const Shape& other, const Shape& volume) {
        Contact c;
        return shapeContact(other, volume, &c, 0.0f);
    };
    for (uint32_t j = 0; j < movers_.size(); ++j) {
        const Entry& m = movers_[j];
        if (isGone(*m.collider))
            continue;
        const Shape shape = m.collider->worldShape();
        // A volume meets what blocks; anything else meets volumes.
        const Bounds box = m.collider->bounds();
        staticsNear(j, box, scratch_);
        for (uint32_t i : scratch_) {
            const Entry& s = statics_[i];
            if (s.collider->isTrigger == m.collider->isTrigger || isGone(*s.collider))
                continue;
            if (!overlap(shape, s.shape))
                continue;
            if (s.collider->isTrigger)
                now.push_back({s.collider, m.collider});
            else
                now.push_back({m.collider, s.collider});
        }
        // A moving volume and another moving collider.
        if (!m.collider->isTrigger)
            continue;
        queryMovers(box, moverScratch_);
        for (uint32_t k : moverScratch_) {
            const Entry& o = movers_[k];
            if (o.collider->isTrigger || isGone(*o.collider) || sameBody(*m.collider, *o.collider))
                continue;
            if (overlap(o.collider->worldShape(), shape))
                now.push_back({m.collider, o.collider});
        }
    }
    std::vector<TriggerPair> entered;
    for (const TriggerPair& p : now)
        if (std::find(inside_.begin(), inside_.end(), p) == inside_.end())
            entered.push_back(p);
    inside_ = std::move(now);
    // Reactions may hide or destroy anything, this world's colliders included: each delivery
    // checks again that both sides are still there.
    for (const TriggerPair& p : entered) {
        if (std::find(inside_.begin(), inside_.end(), p) == inside_.end())
            continue;
        if (isGone(*p.volume) || isGone(*p.other)) {
            std::erase(inside_, p);
            continue;
        }
        engine.sendTriggerEnter(*p.volume->gameObject(), *p.other->gameObject());
    }
}

void PhysicsWorld::physicsStep(Engine& engine, float h) {
    engine_ = &engine;
    // Removed entries are dropped with the next rebuild of the lists (removal marks them).
    if (dirty_) {
        std::erase(colliders_, nullptr);
        std::erase(bodies_, nullptr);
    }
    integrateBodies(h);
    detectTriggers(engine);
}

}  // namespace rt
