#pragma once
// Where the flying ambulance is best brought down near a goal: the open ground closest to
// its object (the door it marks) with room all round, found once the level is built. The
// spot carries its own marker; the flight controls bring the ambulance down onto it once it
// flies within `radius` (game/StickAxes). Its object moves to the spot it found.
#include "runtime/Math.h"
#include "runtime/Script.h"

class LandingSpot final : public rt::Script {
    RT_TYPE(LandingSpot)
  public:
    float radius = 22.0f;    // flat distance within which the controls come down onto it
    float nearest = 8.0f;    // the spot lies this far from the door at least,
    float farthest = 30.0f;  // and at most this far
    float room = 5.0f;       // open ground wanted on every side of it

    void onFirstFrame() override;
    static void registerType();

    // Flat distance from `p` to the spot.
    float flatDistance(const rt::Vec3& p) const;

    // The active landing spot nearest to `p`, or null.
    static LandingSpot* nearestTo(rt::Engine& engine, const rt::Vec3& p);

    // Distance on the ground from `q` to the nearest wall, building, tree or water.
    static float roomAt(rt::Engine& engine, const rt::Vec3& q);
};
