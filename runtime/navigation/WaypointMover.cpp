/*
 * Moves an object through its points with a small state machine: advance runs each frame, counts
 * down a timed pause, tests whether the current point is reached and then picks the next one. The
 * movement itself comes from a NavAgent on the same object if there is one, otherwise from
 * advance. startPath, pause and resume only change the flags, timer and index that advance reads,
 * and pass the change on to the agent.
 */
#include "runtime/navigation/WaypointMover.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/navigation/NavAgent.h"

namespace rt {

namespace {
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(b.x - a.x, b.z - a.z));
}
}  // namespace

size_t WaypointMover::pointCount() const {
    if (!points.empty())
        return points.size();
    return pathParent ? pathParent->childCount() : 0;
}

// Has no range check of its own: callers make sure that i is below pointCount(), which also rules
// out a null pathParent.
Vec3 WaypointMover::pointAt(size_t i) const {
    if (!points.empty())
        return points[i];
    return pathParent->child(i)->position();
}

void WaypointMover::startPath() {
    following_ = pointCount() > 0;
    halted_ = false;
    pauseLeft_ = 0.0f;
    if (!following_) {
        if (gameObject() && gameObject()->engine())
            engine().log().error(describe() +
                                 ": no path to follow (points empty, no pathParent children)");
        return;
    }
    headFor(0);
}

void WaypointMover::pause(float seconds) {
    halted_ = true;
    pauseLeft_ = seconds > 0.0f ? seconds : 0.0f;
    if (NavAgent* agent = gameObject() ? gameObject()->getComponent<NavAgent>() : nullptr)
        agent->stop();
}

void WaypointMover::resume() {
    halted_ = false;
    pauseLeft_ = 0.0f;
    if (NavAgent* agent = gameObject() ? gameObject()->getComponent<NavAgent>() : nullptr)
        agent->resume();
}

void WaypointMover::headFor(size_t i) {
    next_ = i;
    if (NavAgent* agent = gameObject()->getComponent<NavAgent>()) {
        // startPath may be called during a pause, when the agent is still stopped, so it is
        // resumed before it gets the new destination.
        agent->resume();
        agent->setDestination(pointAt(i));
    }
}

void WaypointMover::onFirstFrame() {
    if (playOnStart)
        startPath();
}

void WaypointMover::onFrame() {
    advance(engine().time().deltaTime());
}

void WaypointMover::advance(float seconds) {
    // The timer runs before the halted test, so the frame that ends a pause also moves: with 0.05
    // s left and a frame of 0.1 s, resume() clears the pause and the code below uses the full 0.1
    // s.
    if (halted_ && pauseLeft_ > 0.0f) {
        pauseLeft_ -= seconds;
        if (pauseLeft_ <= 0.0f)
            resume();
    }
    // The count is taken afresh each frame because the points or children can change on the way;
    // this keeps pointAt in range.
    if (!following_ || halted_ || next_ >= pointCount())
        return;
    SceneObject& self = *gameObject();
    const Vec3 target = pointAt(next_);
    if (self.getComponent<NavAgent>()) {
        if (flatDistance(self.position(), target) > arriveDistance)
            return;
    } else {
        // No agent: straight towards the point at our own speed, at our own height; the
        // point is reached when we stand on it.
        const Vec3 pos = self.position();
        const Vec3 flat(target.x, pos.y, target.z);
        const float d = flatDistance(pos, flat);
        const float move = speed * seconds;
        if (d > move) {
            // Covers the fraction move / d of the way: at speed 3 and 0.1 s, move is 0.3, so a
            // point 2 away is approached by 0.15 of the gap.
            self.setPosition(pos + (flat - pos) * (move / d));
            return;
        }
        // Lands exactly on the point and drops the rest of the move, so one call reaches at most
        // one point.
        self.setPosition(flat);
    }
    if (next_ + 1 < pointCount())
        headFor(next_ + 1);
    else if (loop)
        headFor(0);
    else
        following_ = false;
}

void WaypointMover::registerType() {
    TypeRegistry::global()
        .add<WaypointMover>(false)
        .field("points", &WaypointMover::points)
        .field("pathParent", &WaypointMover::pathParent)
        .field("speed", &WaypointMover::speed)
        .field("arriveDistance", &WaypointMover::arriveDistance)
        .field("loop", &WaypointMover::loop)
        .field("playOnStart", &WaypointMover::playOnStart)
        .op("startPath", &WaypointMover::startPath)
        .op("pause", &WaypointMover::pause)
        .op("resume", &WaypointMover::resume);
}

}  // namespace rt
