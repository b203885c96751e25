#pragma once
// Runs the timed routines and delayed calls of the live scripts. Both are measured in
// game time and both end with the script that owns them (and so with its scene).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Routine.h"

namespace rt {

class Component;
class Log;

class Scheduler {
  public:
    explicit Scheduler(Log& log) : log_(log) {}
    ~Scheduler();

    // Takes the routine, runs it at once up to its first wait and keeps it until it ends.
    void start(Component* owner, std::string name, Routine routine, double now, uint64_t frame);
    void stop(Component* owner, std::string_view name);  // every running copy of that name
    void stopAll(Component* owner);
    size_t running(const Component* owner, std::string_view name) const;

    // A named operation of the owner once after `delay`, or repeatedly every `interval`
    // after a first `delay` (interval <= 0: once).
    void invoke(Component* owner, std::string op, float delay, float interval, bool repeat,
                double now, uint64_t frame);
    void cancelInvoke(Component* owner, std::string_view op);  // empty op: all of the owner
    bool isInvoking(const Component* owner, std::string_view op) const;

    // Everything of a script that ends (destroyed, scene replaced).
    void forget(Component* owner);

    // Resumes the routines and calls due at game time `now` in frame `frame`.
    void tick(double now, uint64_t frame);

    size_t routineCount() const { return routines_.size(); }

  private:
    struct RoutineEntry {
        Component* owner;
        std::string name;
        Routine routine;
        double resumeAt = 0;
        uint64_t frame = 0;  // frame in which the current wait began
        bool waitFrame = false;
        bool stopped = false;
    };
    struct CallEntry {
        Component* owner;
        std::string op;
        double dueAt;
        float interval;
        bool repeat;
        uint64_t frame;
        bool cancelled = false;
    };

    void resumeEntry(RoutineEntry& e, double now, uint64_t frame);
    void callEntry(CallEntry& e);
    void compact();

    Log& log_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<CallEntry>> calls_;
    int ticking_ = 0;
};

}  // namespace rt
