/*
 * Defines the coroutine type for timed sequences and the things it can co_await. The promise turns
 * a wait:: value into an awaiter that suspends the coroutine and records the wait in its
 * CoroutineEntry; awaiting another Task runs that one first and then continues the awaiting one. A
 * Task owns its frame until release(), after which the scheduler or a ChildAwaiter must destroy
 * it.
 */
#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct CoroutineEntry;

// What a timed sequence can wait for. Use: co_await wait::seconds(1.0);
namespace wait {
struct Seconds {
    double seconds;
};
struct UnscaledSeconds {
    double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct Until {
    std::function<bool()> condition;
};
inline Seconds seconds(double s) {
    return {s};
}
inline UnscaledSeconds unscaledSeconds(double s) {
    return {s};
}
inline NextFrame nextFrame() {
    return {};
}
inline EndOfFrame endOfFrame() {
    return {};
}
inline Until until(std::function<bool()> condition) {
    return {std::move(condition)};
}
}  // namespace wait

// A timed sequence: a coroutine run by the scheduler on behalf of a component. It runs at once up to
// its first wait when started, and may co_await another Task to run it to its end.
class Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Initialised as an aggregate by await_transform(), so the order of the fields matters. It
    // suspends even for a wait of 0 seconds.
    struct WaitAwaiter {
        promise_type& promise;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
        int kind;
        double amount;
        std::function<bool()> condition;
    };

    // Owns the child's frame while the parent waits on it.
    struct ChildAwaiter {
        Handle child;
        explicit ChildAwaiter(Handle h) : child(h) {}
        // The source is emptied, so just one awaiter destroys the frame.
        ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        // An empty or finished child lets the parent carry on without suspending.
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    // Stays suspended at the end, which keeps the frame in place for root.done() and for its owner
    // to destroy.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineEntry* entry = nullptr;
        Handle continuation;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        // The body must not run before start() or an awaiting parent has set entry, because the
        // waits write into it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Because the promise has await_transform, a co_await on a type not accepted here does not
        // compile.
        WaitAwaiter await_transform(wait::Seconds w) { return {*this, 0, w.seconds, {}}; }
        WaitAwaiter await_transform(wait::UnscaledSeconds w) { return {*this, 1, w.seconds, {}}; }
        WaitAwaiter await_transform(wait::NextFrame) { return {*this, 2, 0, {}}; }
        WaitAwaiter await_transform(wait::EndOfFrame) { return {*this, 3, 0, {}}; }
        WaitAwaiter await_transform(wait::Until w) { return {*this, 4, 0, std::move(w.condition)}; }
        ChildAwaiter await_transform(Task&& child) { return ChildAwaiter(child.release()); }
    };

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // The caller takes over the duty to destroy the frame; the Task is left empty.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return bool(handle_); }

  private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
