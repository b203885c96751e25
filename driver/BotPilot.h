#pragma once
// The demo bot's hands on the sticks: it walks the robot and drives the ambulance along
// paths it plans on the engine's navigation grid (around the level's walls, buildings and
// water), and flies the ambulance where flying is the quicker way, all through the input
// axes and the on-screen buttons a player uses. It reads only what a player sees: where
// things stand.
//
// A detour factor above 1 makes it a player who wanders: it walks a zigzag about its path
// that covers that many metres for each metre of the path, drives that much slower, and
// never flies.
#include <functional>
#include <string>
#include <vector>

#include "driver/Pilot.h"
#include "runtime/Engine.h"
#include "runtime/Math.h"
#include "runtime/physics/Bounds.h"

namespace driver {

class BotPilot final : public Pilot {
  public:
    using Press = std::function<bool(const std::string&)>;
    BotPilot(rt::Engine& engine, Press press, float detour)
        : engine_(engine), press_(std::move(press)), detour_(detour) {}

    // One frame of steering `player` towards `goal` (a goal volume's object).
    void walk(rt::SceneObject& robot, const rt::Vec3& goal) override;
    void drive(rt::SceneObject& car, const rt::Vec3& goal) override;
    bool fly(rt::SceneObject& ambulance, const rt::Vec3& goal) override;
    void stop() override;
    void reset() override;
    bool flew() const override { return decision_ == Decision::Fly; }

  private:
    enum class Decision { Undecided, Drive, Fly };
    struct Plan {
        rt::Vec3 goal{0.0f};
        std::vector<rt::Vec3> corners;
        size_t next = 0;
        bool valid = false;
        double madeAt = 0.0;
    };

    std::vector<rt::Bounds> obstacles(rt::SceneObject& mover, float feetY, float height) const;
    std::vector<rt::Vec3> planPath(rt::SceneObject& mover, const rt::Vec3& goal, float radius,
                                   float height, float cell) const;
    float roomAt(const rt::Vec3& q) const;
    rt::Vec3 landingSpot(const rt::Vec3& from, const std::vector<rt::Vec3>& road) const;
    static rt::Vec3 pointBefore(const rt::Vec3& from, const std::vector<rt::Vec3>& corners,
                                float before);
    static float pathLength(const rt::Vec3& from, const std::vector<rt::Vec3>& corners);
    rt::Vec3 nextCorner(Plan& plan, rt::SceneObject& mover, const rt::Vec3& goal, float radius,
                        float height, float cell, float reach);
    bool stuck(const rt::Vec3& pos);
    float cruiseHeight(const rt::Vec3& from, const rt::Vec3& to) const;
    bool somethingInTheWay(const rt::Vec3& p, const rt::Vec3& goal) const;
    void axis(const char* name, float v);
    double now() const;

    rt::Engine& engine_;
    Press press_;
    float detour_;
    Plan plan_;
    Decision decision_ = Decision::Undecided;
    bool airborne_ = false;
    bool landed_ = false;
    rt::Vec3 landing_{0.0f};
    bool moving_ = false;
    float cruise_ = 10.0f;
    float lastPitch_ = 0.0f;
    float lastDistance_ = 1e9f;
    rt::Vec3 lastPos_{0.0f};
    rt::Vec3 lastCarPos_{0.0f};
    double lastProgressAt_ = 0.0;
    double zigzagSince_ = 0.0;
    float zigzagSide_ = 1.0f;
};

}  // namespace driver
