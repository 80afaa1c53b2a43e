#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the world's frame.
//
//   Routine Hole::Release() {
//       while (!food->Empty()) { ReleaseOne(); co_await wait::Seconds(spawnRate); }
//   }
//   StartRoutine(Release());
//
// A routine runs synchronously from StartRoutine until its first co_await. It never
// resumes in the frame it suspended in (except wait::EndOfFrame, which resumes at the
// end of that same frame). It stops for good when its owner is destroyed, when the
// owner's object becomes inactive, or through StopRoutine/StopAllRoutines. Awaiting a
// Routine runs it as a child and resumes the parent when the child is done.
//
// Temporaries in a co_await expression: GCC 12 destroys a temporary made inside the
// expression of a co_await twice (a lambda passed to an awaiter's constructor, an
// awaiter built with braces), whether the routine resumes or is stopped while it waits.
// So the awaiters below take only what is harmless to destroy twice: numbers, and for
// wait::Until a predicate that owns nothing (captures of pointers, references, handles).
// A predicate that must own something (a shared_ptr) goes into a named awaiter made
// with wait::Until::Owning; a named object is destroyed once.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    FixedStep,
    EndOfFrame,
    Seconds,
    Realtime,
    Until,
    Child
};

struct RoutineId {
    uint64_t value = 0;
    bool IsValid() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;             // game or real time for Seconds / Realtime
        int64_t suspendedFrame = -1;  // frame in which it last suspended
        int64_t suspendedFixedStep = -1;
        std::function<bool()> predicate;  // for Until
        uint64_t childId = 0;             // the child routine awaited (WaitKind::Child)
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace wait {

namespace detail {
struct Awaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after `seconds` of game time (scaled by the time scale), at the earliest in
// the next frame.
struct Seconds : detail::Awaiter {
    explicit Seconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    float seconds;
};
// Resumes after `seconds` of real time, ignoring the time scale.
struct Realtime : detail::Awaiter {
    explicit Realtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    float seconds;
};
// Resumes after the Update pass of the next frame.
struct NextFrame : detail::Awaiter {
    void await_suspend(Routine::Handle h) const;
};
// Resumes at the next fixed step, before the physics step.
struct FixedStep : detail::Awaiter {
    void await_suspend(Routine::Handle h) const;
};
// Resumes at the end of the current frame, after rendering.
struct EndOfFrame : detail::Awaiter {
    void await_suspend(Routine::Handle h) const;
};
// Resumes after an Update pass in which the predicate holds (checked from the next frame).
//   co_await wait::Until([this] { return ready; });
//   wait::Until answered = wait::Until::Owning([pending] { return pending->done; });
//   co_await answered;  // named: see "Temporaries in a co_await expression" above
struct Until : detail::Awaiter {
    template <class F>
    requires std::is_trivially_destructible_v<F> && std::is_invocable_r_v<bool, F&>
    explicit Until(F p) : predicate(std::move(p)) {}
    // A predicate that owns what it captures. Name the result before awaiting it.
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    static Until Owning(F p) {
        Until until;
        until.predicate = std::move(p);
        return until;
    }
    void await_suspend(Routine::Handle h) const;
    std::function<bool()> predicate;

  private:
    Until() = default;
};

}  // namespace wait
}  // namespace engine
