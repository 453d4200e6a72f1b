/*
 * Drives coroutines and delayed calls that belong to components. start runs a task at once up to
 * its first wait; the awaiters record in the task's CoroutineEntry what it waits for, and update
 * or endOfFrame resumes it when that is due. A chain of nested tasks shares one entry, whose leaf
 * is the coroutine to resume next. Ended entries and dead invokes are only marked, and compact
 * erases them after a pass, so the loops can run while callbacks add or cancel work.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Frame times are sums of floats; without a little slack a 1 s wait at 60 fps would land a frame late.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Task::WaitAwaiter::await_suspend(Handle h) noexcept {
    CoroutineEntry* e = promise.entry;
    e->leaf = h;
    // kind counts from 0 without a None, so 0 becomes Seconds (1).
    e->wait = WaitKind(kind + 1);
    e->condition = std::move(condition);
    switch (e->wait) {
        case WaitKind::Seconds:
            e->wakeAt = e->clock->time() + amount;
            break;
        case WaitKind::UnscaledSeconds:
            e->wakeAt = e->clock->unscaledTime() + amount;
            break;
        default:
            break;
    }
    // A NextFrame wait set in frame 7 is due once the count reaches 8, so it can't resume twice in
    // one frame.
    e->frame = e->clock->frameCount();
}

// The child takes over the parent's entry, and with it the owner, clock and cancel flag. Returning
// its handle starts it at once, without a nested resume call.
std::coroutine_handle<> Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    auto& childPromise = child.promise();
    childPromise.entry = parent.promise().entry;
    childPromise.continuation = parent;
    childPromise.entry->leaf = child;
    return child;
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A finished child hands control back to its parent, unless the sequence was cancelled. Then,
    // as when the root ends, control returns to Scheduler::resume, which cleans up.
    if (p.continuation && !(p.entry && p.entry->cancelRequested)) {
        p.entry->leaf = p.continuation;
        return p.continuation;
    }
    if (p.entry) p.entry->wait = WaitKind::None;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        logError("timed sequence stopped by an exception: ", ex.what());
    } catch (...) {
        logError("timed sequence stopped by an unknown exception");
    }
    // Makes FinalAwaiter skip the waiting parents, so an exception in a child ends the whole
    // sequence.
    if (entry) entry->cancelRequested = true;
}

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (!e->finished && e->root) e->root.destroy();
}

void Scheduler::start(Component& owner, Task task) {
    Task::Handle h = task.release();
    if (!h) return;
    auto entry = std::make_unique<CoroutineEntry>();
    entry->owner = &owner;
    entry->ownerLife = owner.lifetime().token();
    entry->root = h;
    entry->leaf = h;
    entry->clock = &clock_;
    // Must be set before the first resume, because the awaiters reach the entry through the
    // promise.
    h.promise().entry = entry.get();
    // Entries are held by pointer, so this reference stays valid when the sequence starts others
    // and the vector grows.
    CoroutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    resume(e);
}

void Scheduler::resume(CoroutineEntry& e) {
    // Cleared before resuming, since the coroutine sets its next wait while it runs.
    e.wait = WaitKind::None;
    e.condition = nullptr;
    e.running = true;
    ++depth_;
    e.leaf.resume();
    --depth_;
    e.running = false;
    // Only here, with the coroutine suspended again, can its frame be destroyed after a cancel
    // from inside it.
    if (e.root.done() || e.cancelRequested) finish(e);
}

void Scheduler::finish(CoroutineEntry& e) {
    if (e.finished) return;
    // Set before the frame is destroyed, so a destructor in it that leads back to stopAll finds
    // this entry already ended.
    e.finished = true;
    e.wait = WaitKind::None;
    e.condition = nullptr;
    if (e.root) e.root.destroy();
    e.root = {};
    e.leaf = {};
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner != &owner || e->finished) continue;
        if (e->running)
            e->cancelRequested = true;  // ends when it next suspends
        else
            finish(*e);
    }
}

void Scheduler::update() {
    // Entries started during this pass have just set their waits and are not due yet.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        CoroutineEntry& e = *entries_[i];
        if (e.finished || e.running) continue;
        // The owner is gone, so the sequence ends without running any more of its code.
        if (e.ownerLife.expired()) {
            finish(e);
            continue;
        }
        bool due = false;
        switch (e.wait) {
            case WaitKind::Seconds:
                // With wakeAt at 3.0, a clock reading 2.9999995 already counts as due.
                due = clock_.time() + kTimeSlack >= e.wakeAt;
                break;
            case WaitKind::UnscaledSeconds:
                due = clock_.unscaledTime() + kTimeSlack >= e.wakeAt;
                break;
            case WaitKind::NextFrame:
                due = clock_.frameCount() > e.frame;
                break;
            case WaitKind::Until:
                due = !e.condition || e.condition();
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (due && !e.finished) resume(e);
    }

    const double now = clock_.time();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].dead) continue;
        if (invokes_[i].ownerLife.expired()) {
            invokes_[i].dead = true;
            continue;
        }
        if (now + kTimeSlack < invokes_[i].at) continue;
        std::function<void()> call = invokes_[i].call;  // the call may add invokes and move the vector
        // Rescheduled or marked dead before the call, so a cancel made inside the call still
        // holds. Adding to the planned time avoids drift: due at 1.0 with interval 0.5 and called
        // at 1.01, it is next due at 1.5. An interval of 0 is raised to a millisecond.
        if (invokes_[i].interval >= 0)
            invokes_[i].at += std::max(invokes_[i].interval, 1e-3);
        else
            invokes_[i].dead = true;
        call();
    }
    compact();
}

void Scheduler::endOfFrame() {
    // A sequence that waits for the end of frame again is already passed and resumes next frame,
    // but one started during this loop is appended and reached in the same pass.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        CoroutineEntry& e = *entries_[i];
        if (e.finished || e.running || e.wait != WaitKind::EndOfFrame) continue;
        if (e.ownerLife.expired()) {
            finish(e);
            continue;
        }
        resume(e);
    }
    compact();
}

void Scheduler::compact() {
    // A coroutine is still on the call stack, and erasing could free the entry that its resume
    // call goes on to use.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<CoroutineEntry>& e) { return e->finished; });
    std::erase_if(invokes_, [](const Invoke& inv) { return inv.dead; });
}

// Times are game time, so a time scale of 0 holds invokes back. A negative delay counts as 0.
// Names need not be unique: cancelInvoke ends every invoke of that owner and name.
void Scheduler::invoke(Component& owner, const std::string& name, double delay, double interval,
                       std::function<void()> call) {
    invokes_.push_back(Invoke{&owner, owner.lifetime().token(), name, clock_.time() + std::max(0.0, delay),
                              interval, std::move(call)});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& name) {
    for (auto& inv : invokes_)
        if (inv.owner == &owner && inv.name == name) inv.dead = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    for (auto& inv : invokes_)
        if (inv.owner == &owner) inv.dead = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& inv) {
        return !inv.dead && inv.owner == &owner && inv.name == name;
    });
}

std::size_t Scheduler::runningCount() const {
    return std::size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

std::size_t Scheduler::pendingInvokeCount() const {
    return std::size_t(
        std::count_if(invokes_.begin(), invokes_.end(), [](const Invoke& inv) { return !inv.dead; }));
}

}  // namespace engine
