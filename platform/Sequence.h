// Timed sequences: C++20 coroutines that wait in game time.
//
//   engine::Sequence Blink() { co_await engine::wait(0.5f); ... }
//   StartSequence(Blink());
//
// Building a sequence runs nothing; StartSequence runs its first stretch at once and the
// owning component keeps it. Destroying the owner destroys the coroutine frame at its
// current wait, so no further line of it runs.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Engine;

class Sequence {
public:
    struct promise_type {
        const Engine* engine = nullptr;  // whose game clock the waits count, set when started
        std::int64_t resumeAtMicros = 0;
        std::uint64_t suspendedOnFrame = 0;

        Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes when the wait is over; a wait set during this frame waits for a later one.
    bool due(std::int64_t nowMicros, std::uint64_t frame) const {
        const auto& p = handle_.promise();
        return !done() && p.resumeAtMicros <= nowMicros && p.suspendedOnFrame < frame;
    }
    void runOn(const Engine& engine) { handle_.promise().engine = &engine; }
    void resume() { handle_.resume(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable wait of a number of seconds of game time.
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline Wait wait(float seconds) { return Wait{seconds}; }

}  // namespace engine
