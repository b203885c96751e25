/*
 * Keeps a queue of path requests and works through it within a cell allowance shared by the whole
 * frame. Both a new request and the per-frame call lead to the same work loop, and whichever comes
 * first in a frame refills the allowance. The search under way belongs to the front request, so
 * removing that request must drop the search too.
 */
#include "runtime/navigation/PathBudget.h"

#include <algorithm>
#include <memory>

#include "runtime/Scene.h"
#include "runtime/SceneObject.h"
#include "runtime/navigation/NavAgent.h"

namespace rt {

PathBudget& pathBudget(Engine& engine) {
    if (PathBudget* b = engine.system<PathBudget>())
        return *b;
    return engine.ownSystem(std::make_unique<PathBudget>());
}

void PathBudget::request(Engine& engine, NavAgent& agent, const NavGrid& grid, const Vec3& from,
                         const Vec3& to) {
    cancel(agent);
    waiting_.push_back(Request{&agent, grid, from, to});
    work(engine);
}

void PathBudget::cancel(const NavAgent& agent) {
    if (!waiting_.empty() && waiting_.front().agent == &agent)
        running_.reset();
    std::erase_if(waiting_, [&](const Request& r) { return r.agent == &agent; });
}

bool PathBudget::pending(const NavAgent& agent) const {
    return std::any_of(waiting_.begin(), waiting_.end(),
                       [&](const Request& r) { return r.agent == &agent; });
}

void PathBudget::work(Engine& engine) {
    const uint64_t frame = engine.time().frameCount;
    // The flag makes the very first call fill the budget even in frame 0, which budgetFrame_
    // already equals.
    if (!budgetSet_ || frame != budgetFrame_) {
        budgetFrame_ = frame;
        left_ = kCellsPerFrame;
        budgetSet_ = true;
    }
    while (!waiting_.empty() && left_ > 0) {
        Request& r = waiting_.front();
        if (!running_)
            running_.emplace(r.grid, r.from, r.to, space_);
        // False means the allowance ran out; running_ keeps its progress for the next call.
        if (!running_->advance(left_))
            return;
        NavAgent* agent = r.agent;
        // Copied because path() refers into running_. The request is gone before the agent is
        // called, so receivePath may ask again.
        const NavPath path = running_->path();
        running_.reset();
        waiting_.pop_front();
        agent->receivePath(path);
    }
}

void PathBudget::frame(Engine& engine, float /*dt*/) {
    if (!waiting_.empty())
        work(engine);
}

void PathBudget::sceneEnding(Engine& /*engine*/, Scene& scene) {
    if (!waiting_.empty() && &waiting_.front().agent->gameObject()->scene() == &scene)
        running_.reset();
    std::erase_if(waiting_,
                  [&](const Request& r) { return &r.agent->gameObject()->scene() == &scene; });
}

}  // namespace rt
