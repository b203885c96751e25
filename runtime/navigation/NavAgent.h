#pragma once
// A navigation agent: walks its object over the level's walkable ground to a destination,
// around the static obstacles of the physics layer.
//
// How it finds its way: the ground is the plane at the agent's own height; every static
// collider (a collider without a moving rigid body, triggers excluded) whose world box
// reaches into the band from `stepHeight` above the agent's feet to `height` above them is
// an obstacle. setDestination plans on a grid over that plane (see NavGrid: cells of
// `cellSize`, obstacles grown by `radius`, A* over 8 neighbours, the path cut down to its
// corners), at once as far as the frame's search budget allows (PathBudget.h): a long
// search goes on in the next frames, and until it ends the agent has no path and stands.
// A destination inside an obstacle or out of reach gives a partial path to the nearest
// reachable point. Obstacles are read when a path is asked for, so a path does not bend
// around colliders that appear later.
//
// How it moves: in its own every-frame reaction, by `speed` × the frame's game time along
// the corners, at its own height (x and z change, y does not); with `updateRotation` it
// faces the way it walks. A stopped agent keeps its path and goes on after resume(); a
// disabled agent (enabled flag clear) does nothing at all. A game-time scale of 0 holds
// it where it is.
#include <vector>

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Reflection.h"
#include "runtime/navigation/NavGrid.h"

namespace rt {

class NavAgent final : public Component {
    RT_TYPE(NavAgent)
  public:
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    bool updateRotation = true;
    float radius = 0.5f;
    float height = 2.0f;
    float stepHeight = 0.4f;
    float cellSize = 0.5f;

    // Plans a path to `point` (world coordinates); false when no way at all exists (known
    // at once when the search ends at once; a search still going on says true).
    bool setDestination(const Vec3& point);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return !corners_.empty(); }
    // The search for the last destination goes on in later frames.
    bool pathPending() const;
    bool pathPartial() const { return partial_; }
    const std::vector<Vec3>& corners() const { return corners_; }
    // Along the path still to walk.
    float remainingDistance() const;

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    void stop() { stopped_ = true; }
    void resume() { stopped_ = false; }
    // Velocity of the last frame's move (zero when it did not move).
    Vec3 velocity() const { return velocity_; }

    // Walks `seconds` of game time along the path (the every-frame reaction calls it).
    void step(float seconds);
    void onFrame() override;
    void onDisable() override;

  private:
    friend class PathBudget;
    void receivePath(const NavPath& path);

    Vec3 destination_{0.0f};
    std::vector<Vec3> corners_;
    bool partial_ = false;
    bool found_ = true;
    bool stopped_ = false;
    Vec3 velocity_{0.0f};
};

}  // namespace rt
