#pragma once
// A waypoint mover: takes its object along a configured path of points, one after the
// other. The path is `points` (world coordinates) or, when that list is empty, the world
// positions of the children of `pathParent` in child order (read as the mover reaches
// each one, so a moved marker is followed).
//
// With a navigation agent on the same object the mover hands each point to the agent as
// its destination and lets it walk there around obstacles, a point counting as reached
// within `arriveDistance` on the ground plane; without one it moves the object straight
// at `speed` onto each point. At the last point it stops, or starts over with `loop`.
// It works in its own every-frame reaction, in game time (a scale of 0 holds it).
//
//   startPath()   follow the path from its first point (also after it ended)
//   pause(s)      halt at once; s > 0 resumes by itself after s seconds of game time,
//                 s <= 0 stays halted until resume() and schedules nothing
//   resume()      go on from where it halted
#include <string>
#include <vector>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"

namespace rt {

class NavAgent;
class SceneObject;

class WaypointMover final : public Component {
    RT_TYPE(WaypointMover)
  public:
    std::vector<Vec3> points;
    SceneObject* pathParent = nullptr;
    float speed = 3.0f;
    float arriveDistance = 0.2f;
    bool loop = false;
    bool playOnStart = false;

    void startPath();
    void pause(float seconds);
    void resume();

    bool following() const { return following_; }
    bool halted() const { return halted_; }
    // Seconds until a timed pause ends by itself; 0 when no timer runs.
    float pauseTimeLeft() const { return pauseLeft_; }
    size_t nextPoint() const { return next_; }
    size_t pointCount() const;

    void onFirstFrame() override;
    void onFrame() override;
    static void registerType();

  private:
    Vec3 pointAt(size_t i) const;
    void headFor(size_t i);
    void advance(float seconds);

    bool following_ = false;
    bool halted_ = false;
    float pauseLeft_ = 0.0f;
    size_t next_ = 0;
};

}  // namespace rt
