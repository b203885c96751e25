#include "runtime/Scheduler.h"

#include <algorithm>

#include "runtime/Component.h"
#include "runtime/Log.h"
#include "runtime/Reflection.h"

namespace rt {

namespace {
// Game time accumulates frame times; a wait that is due up to this much later counts as
// due, so that 180 frames of 1/60 s end a 3 s wait however the sum rounds.
constexpr double kTimeSlack = 1e-6;

std::string failureText(const std::exception_ptr& p) {
    try {
        std::rethrow_exception(p);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

Scheduler::~Scheduler() {
    // Routine frames are destroyed with their entries.
    routines_.clear();
}

void Scheduler::start(Component* owner, std::string name, Routine routine, double now,
                      uint64_t frame) {
    if (!routine.valid())
        return;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = owner;
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    ++ticking_;
    e.frame = frame;
    resumeEntry(e, now, frame);
    --ticking_;
    if (ticking_ == 0)
        compact();
}

void Scheduler::resumeEntry(RoutineEntry& e, double now, uint64_t frame) {
    e.routine.resume();
    auto& p = e.routine.promise();
    if (p.failure) {
        log_.error("routine " + e.name + " of " + (e.owner ? e.owner->describe() : "?") +
                   " stopped: " + failureText(p.failure));
        e.stopped = true;
        return;
    }
    if (e.routine.done()) {
        e.stopped = true;
        return;
    }
    e.waitFrame = p.waitFrame;
    e.resumeAt = now + static_cast<double>(p.waitSeconds);
    e.frame = frame;
}

void Scheduler::stop(Component* owner, std::string_view name) {
    for (auto& e : routines_)
        if (e->owner == owner && e->name == name)
            e->stopped = true;
    if (ticking_ == 0)
        compact();
}

void Scheduler::stopAll(Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner)
            e->stopped = true;
    if (ticking_ == 0)
        compact();
}

size_t Scheduler::running(const Component* owner, std::string_view name) const {
    return static_cast<size_t>(std::count_if(
        routines_.begin(), routines_.end(),
        [&](const auto& e) { return e->owner == owner && e->name == name && !e->stopped; }));
}

void Scheduler::invoke(Component* owner, std::string op, float delay, float interval, bool repeat,
                       double now, uint64_t frame) {
    if (repeat && interval <= 0.0f) {
        log_.error("repeating call of " + op + " on " + owner->describe() +
                   " needs an interval above 0; it runs once");
        repeat = false;
    }
    calls_.push_back(std::make_unique<CallEntry>(
        CallEntry{owner, std::move(op), now + std::max(0.0f, delay), interval, repeat, frame}));
}

void Scheduler::cancelInvoke(Component* owner, std::string_view op) {
    for (auto& c : calls_)
        if (c->owner == owner && (op.empty() || c->op == op))
            c->cancelled = true;
    if (ticking_ == 0)
        compact();
}

bool Scheduler::isInvoking(const Component* owner, std::string_view op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c->owner == owner && !c->cancelled && (op.empty() || c->op == op);
    });
}

void Scheduler::forget(Component* owner) {
    // Called for every component of a scene that ends: most have nothing here.
    bool any = false;
    for (auto& e : routines_)
        if (e->owner == owner)
            e->stopped = any = true;
    for (auto& c : calls_)
        if (c->owner == owner)
            c->cancelled = any = true;
    if (any && ticking_ == 0)
        compact();
}

void Scheduler::callEntry(CallEntry& c) {
    try {
        const OperationInfo& op = c.owner->typeInfo().requireOperation(c.op);
        op.call(c.owner, Value());
    } catch (const std::exception& e) {
        log_.error("delayed call " + c.op + " of " + c.owner->describe() + " failed: " + e.what());
    }
}

void Scheduler::tick(double now, uint64_t frame) {
    ++ticking_;
    // Only what exists when the pass begins is looked at; what it starts waits its turn.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || e.frame >= frame)
            continue;
        if (!e.waitFrame && now + kTimeSlack < e.resumeAt)
            continue;
        resumeEntry(e, now, frame);
    }
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        CallEntry& c = *calls_[i];
        if (c.cancelled || c.frame >= frame || now + kTimeSlack < c.dueAt)
            continue;
        if (c.repeat) {
            c.dueAt += c.interval;
            c.frame = frame;
        } else {
            c.cancelled = true;
        }
        callEntry(c);
    }
    --ticking_;
    if (ticking_ == 0)
        compact();
}

void Scheduler::compact() {
    std::erase_if(routines_, [](const auto& e) { return e->stopped; });
    std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

}  // namespace rt
