#pragma once
// Timed routines: script steps separated by waits of game time, written as C++20
// coroutines.
//
//   rt::Routine LoadWait() {
//       co_await rt::waitSeconds(3.0f);
//       ...
//   }
//
// A routine runs at once up to its first wait when it is started. The scheduler of the
// engine resumes it on the first frame (after the every-frame reactions) on which enough
// game time has passed; a game-time scale of 0 holds it where it is.
#include <exception>
#include <utility>

#include "runtime/Coroutine.h"

namespace rt {

class Routine {
  public:
    struct promise_type {
        float waitSeconds = 0.0f;
        bool waitFrame = false;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its next wait (or its end).
    void resume() {
        if (handle_ && !handle_.done())
            handle_.resume();
    }
    promise_type& promise() { return handle_.promise(); }

  private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// co_await waitSeconds(s): wait s seconds of game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitFrame = false;
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) {
    return WaitSeconds{s};
}

// co_await nextFrame(): wait until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = 0.0f;
        h.promise().waitFrame = true;
    }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
    return NextFrame{};
}

}  // namespace rt
