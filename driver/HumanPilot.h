#pragma once
// A player modelled on a person with a phone, for the headless driver. It knows only what
// a person on the screen knows: where the current goal lies (its marker, or the arrow at the
// screen's edge), the walls, buildings and water it has seen so far (within sight of where
// it has been), and the landing spot once it is in sight. It plans its way through what it
// has seen, taking what it has not seen as open, and plans again as more comes into view.
//
// Its hands are a person's: it pushes the on-screen stick through the page's own mapping
// (game::StickAxes), and what it does follows what it saw a reaction time earlier
// (0.25-0.4 s, drawn per run); its thumb is 15-25 degrees off the direction it means,
// drawn afresh every half second; now and then it runs on past a corner before turning.
// Everything is drawn from its seed, so a seed plays a level the same way every time.
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "driver/Pilot.h"
#include "game/StickAxes.h"
#include "runtime/Engine.h"
#include "runtime/physics/Bounds.h"

namespace driver {

class HumanPilot final : public Pilot {
  public:
    // `press` presses a shown button; `shown` says whether a button is on screen.
    using Press = std::function<bool(const std::string&)>;
    HumanPilot(rt::Engine& engine, Press press, Press shown, uint64_t seed);

    void walk(rt::SceneObject& robot, const rt::Vec3& goal) override;
    void drive(rt::SceneObject& car, const rt::Vec3& goal) override;
    bool fly(rt::SceneObject& ambulance, const rt::Vec3& goal) override;
    void stop() override;
    void reset() override;
    bool flew() const override { return flew_; }

    float reactionTime() const { return reaction_; }

  private:
    // What it has seen of one mover's obstacles (the robot's or the ambulance's).
    struct Sight {
        std::vector<rt::Bounds> all;
        std::vector<char> seen;
        size_t seenCount = 0;
        bool made = false;
    };
    struct Plan {
        rt::Vec3 goal{0.0f};
        std::vector<rt::Vec3> corners;
        size_t next = 0;
        size_t seenWhenMade = 0;
        double madeAt = -1e9;
    };
    struct Intent {
        double at;
        game::StickMode mode;
        rt::Vec2 stick;
    };

    double now() const;
    double uniform(double lo, double hi);
    void look(Sight& sight, rt::SceneObject& mover, float height, const rt::Vec3& at, float range);
    rt::Vec3 headFor(Sight& sight, rt::SceneObject& mover, const rt::Vec3& goal, float radius,
                     float cell, float reach);
    void push(game::StickMode mode, const rt::Vec3& worldDirection, float amount);
    void act();
    bool pressLater(const char* path, bool when, double& since);
    bool progressStalled(const rt::Vec3& pos, const rt::Vec3& goal, double patience);

    rt::Engine& engine_;
    Press press_;
    Press shown_;
    std::mt19937_64 random_;
    game::StickAxes axes_;
    float reaction_ = 0.3f;

    Sight robotSight_, carSight_;
    Plan plan_;
    std::deque<Intent> intents_;
    game::StickMode heldMode_ = game::StickMode::None;
    rt::Vec2 heldStick_{0.0f};
    float thumbError_ = 0.0f;
    double thumbSince_ = -1e9;
    double overshootUntil_ = -1e9;
    rt::Vec3 overshootDirection_{0.0f};
    rt::Vec3 lastWay_{0.0f};

    // The ambulance: to fly or not, in the air, coming down.
    enum class Air { Undecided, Driving, TakingOff, Flying, Landed };
    Air air_ = Air::Undecided;
    bool flew_ = false;
    double airSince_ = 0.0;
    bool moving_ = false;  // the move button pressed last
    double flySeenAt_ = -1.0, goSeenAt_ = -1.0, stopSeenAt_ = -1.0, driveSeenAt_ = -1.0;
    float bestDistance_ = 1e9f;
    double bestAt_ = 0.0;
};

}  // namespace driver
