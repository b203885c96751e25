#pragma once
// The rule for the path searches of navigation agents: together they expand at most
// kCellsPerFrame cells of their grids in one frame. An agent's search runs at once as far
// as what is left of the frame's budget allows (a short way is found at once, as before);
// what is left of it carries on in the frames after, one search at a time in the order
// they were asked for, and the agent stands until its path is known. So a search across a
// whole level, or one that must look at every cell it can reach to learn that its goal
// cannot be reached, never holds up a frame.
//
// Found through `rt::pathBudget(engine)` (made on first use, kept by the engine).
#include <cstdint>
#include <deque>
#include <optional>

#include "runtime/Engine.h"
#include "runtime/navigation/NavGrid.h"

namespace rt {

class NavAgent;

class PathBudget final : public EngineSystem {
  public:
    // About half a millisecond of searching on a phone's core.
    static constexpr uint64_t kCellsPerFrame = 4096;

    // A search for `agent` over `grid`; the agent's receivePath gets the answer, now or in a
    // later frame. An earlier search of the same agent is dropped.
    void request(Engine& engine, NavAgent& agent, const NavGrid& grid, const Vec3& from,
                 const Vec3& to);
    void cancel(const NavAgent& agent);
    bool pending(const NavAgent& agent) const;

    void frame(Engine& engine, float dt) override;
    void sceneEnding(Engine& engine, Scene& scene) override;

  private:
    struct Request {
        NavAgent* agent;
        NavGrid grid;
        Vec3 from, to;
    };
    // Works on the searches waiting while the frame's budget lasts.
    void work(Engine& engine);

    std::deque<Request> waiting_;
    std::optional<NavSearch> running_;  // for waiting_.front()
    NavSearchSpace space_;
    uint64_t budgetFrame_ = 0;
    uint64_t left_ = 0;
    bool budgetSet_ = false;
};

PathBudget& pathBudget(Engine& engine);

}  // namespace rt
