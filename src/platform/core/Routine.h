#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace hexmoor::platform {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, SecondsRealtime, NextPhysicsStep, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;         // Seconds: scaled time; SecondsRealtime: unscaled time
    int64_t frame = 0;          // frame in which it suspended: frame waits resume on a later frame
    int64_t physicsStep = 0;    // physics step count when it suspended
    std::function<bool()> predicate;
    uint64_t child = 0;         // routine id awaited
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the engine's frame loop.
// Write `Routine cr_name() { ...; co_await WaitSeconds(1); ... }` and start it with StartRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Component* owner = nullptr;
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // `co_await otherRoutine()` starts it with the same owner and waits until it ends.
        struct ChildAwaiter {
            uint64_t child;
            bool await_ready() const noexcept { return child == 0; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        template <class A>
        A&& await_transform(A&& awaiter) noexcept { return std::forward<A>(awaiter); }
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
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine; stopping a finished or stopped routine does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables.
// The constructors let `WaitSeconds(x)` compile with clang too (no parenthesized aggregate init there).
struct WaitSeconds {
    constexpr explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitSecondsRealtime {
    constexpr explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Checked once a frame after Update, like frame waits.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace hexmoor::platform
