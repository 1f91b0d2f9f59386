#pragma once
// Stepped routines: multi-frame actions written as C++20 coroutines.
//
//   engine::Routine Blink(Lamp* lamp) {
//       for (;;) { lamp->Toggle(); co_await engine::WaitSeconds(0.4f); }
//   }
//   StartRoutine(Blink(this));
//
// A routine belongs to the component that started it and is stopped when that component is
// deactivated or destroyed. Waits measure scaled engine time (WaitSeconds), unscaled time
// (WaitRealSeconds), one frame (NextFrame) or a condition checked once per frame (WaitUntil).
// A wait begun during a frame is first checked in the next frame.
//
// Costs: a routine's coroutine frame is a block of the block pool (platform/core/BlockPool.h),
// which allocates only while more routines run at once than ever before; waiting and
// resuming allocate nothing.
// Pitfalls (g++ 12): a coroutine lambda's captures die at its first suspension, so pass
// values as parameters; and do not build a capturing lambda inside the co_await expression
// itself: name it first (`auto ready = [&] { ... }; co_await WaitUntil(ready);`).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/BlockPool.h"

namespace engine {

struct WaitState {
    enum class Kind : std::uint8_t { None, Frame, Seconds, RealSeconds, Until };
    Kind kind = Kind::None;
    float remaining = 0;
    bool (*test)(const void*) = nullptr;
    const void* context = nullptr;
    std::int64_t setOnFrame = -1;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { block_pool::Release(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
// Awaiter that records what the routine waits for; the scheduler reads it each frame.
struct WaitAwaiter {
    WaitState state;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{WaitState::Kind::Seconds, seconds, nullptr, nullptr, -1}};
}
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {{WaitState::Kind::RealSeconds, seconds, nullptr, nullptr, -1}};
}
inline detail::WaitAwaiter NextFrame() { return {{WaitState::Kind::Frame, 0, nullptr, nullptr, -1}}; }

// Waits until `condition()` is true. The callable is referenced, not copied: it must outlive
// the wait (a named local of the routine does).
template <class F>
detail::WaitAwaiter WaitUntil(const F& condition) {
    detail::WaitAwaiter a{{WaitState::Kind::Until, 0,
                           [](const void* c) { return static_cast<bool>((*static_cast<const F*>(c))()); },
                           &condition, -1}};
    a.ready = static_cast<bool>(condition());
    return a;
}

}  // namespace engine
