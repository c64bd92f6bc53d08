#pragma once
// Timed sequences: C++20 coroutines owned by a component. They wait in game
// time (`co_await waitSeconds(s)`); a wait of 0 resumes on a later frame. The
// scene resumes them after the per-frame handlers and ends them when their
// object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bf {

class Scene;

class Sequence {
public:
    struct promise_type {
        Scene* scene = nullptr;
        double resumeAt = 0;
        uint64_t minFrame = 0;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time; 0 waits for a later frame.
inline Wait waitSeconds(float seconds) { return Wait{seconds}; }

}  // namespace bf
