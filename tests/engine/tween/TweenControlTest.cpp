/*
 * Checks how running tweens are stopped, paused and ended from outside: by target, by owner,
 * through a handle, from inside callbacks, and when their objects or the whole engine go away. A
 * typical test makes objects through the fixture, starts tweens, steps whole frames of 1/60 s and
 * compares positions and callback counts before and after the control call. The replaced global
 * allocation functions feed one counter, which the last test reads as a difference around a run of
 * updates. Frame counts are chosen against the durations, so changing one means recomputing the
 * other.
 */
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

#include "TweenFixture.h"
#include "engine/core/Log.h"

// Counts heap allocations, to prove the steady state allocates nothing.
namespace {
// Atomic because operator new may be called from several threads at once. It only grows, so
// readers compare two readings instead of expecting a particular total.
std::atomic<long> g_allocations{0};
}
// Replaces the global operator new for the whole test program, so allocations made inside the
// engine and the standard library are counted as well as those in the tests.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    // Plain operator new has to report failure by throwing; its callers do not test for null.
    throw std::bad_alloc();
}
// The replacement pair is malloc/free on purpose; the compiler cannot see the new side.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form must be replaced together with the plain one, because either may be chosen to
// release a block that came from malloc. free does not need the size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec2;

class TweenControl : public tween_test::TweenFixture {};

TEST_F(TweenControl, KillWithoutCompletionLeavesTheTargetWhereItStands) {
    auto* obj = make({0, 0});
    int completed = 0;
    engine::TweenHandle handle =
        tweens().moveX(obj, 10, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
    step(30);
    // Thirty linear frames of sixty give 5. The exact value is kept because the later check uses
    // equality: the kill must not write to the target at all.
    const float there = x(obj);
    EXPECT_NEAR(there, 5.0f, 0.01f);
    EXPECT_TRUE(handle.isActive());
    EXPECT_EQ(tweens().killTweensOf(obj), 1u);
    EXPECT_FALSE(handle.isActive());
    EXPECT_FALSE(tweens().isTweening(obj));
    // The tween would have ended at frame 60, so by frame 90 a survivor would have reached 10 and
    // completed.
    step(60);
    EXPECT_EQ(x(obj), there);
    EXPECT_EQ(completed, 0);
    handle.kill(true);  // stale: does nothing
    EXPECT_EQ(completed, 0);
}

// The three tweens drive separate properties, so one kill call can be checked against three end
// states: a plain end value, a yoyo's return to its start, and a tween still inside its 5 s delay.
TEST_F(TweenControl, KillWithCompletionJumpsToTheEndStateAndCompletesOnce) {
    auto* obj = make({0, 0});
    int movesDone = 0, yoyoDone = 0, delayedDone = 0;
    tweens().moveX(obj, 10, 1).onComplete([&] { ++movesDone; });
    tweens().scale(obj, 3, 1).setLoops(2, LoopType::Yoyo).onComplete([&] { ++yoyoDone; });
    tweens().rotate(obj, 90, 1).setDelay(5).onComplete([&] { ++delayedDone; });
    step(20);
    EXPECT_EQ(tweens().killTweensOf(obj, true), 3u);
    EXPECT_EQ(x(obj), 10.0f);
    EXPECT_EQ(obj->transform().localScale(), (Vec2{1, 1})) << "a there-and-back yoyo ends where it began";
    EXPECT_EQ(obj->transform().localRotation(), 90.0f) << "a waiting tween still jumps to its end";
    EXPECT_EQ(movesDone, 1);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(delayedDone, 1);
    // Frame 140 is past the natural ends of the move (60) and the yoyo (120), so a second
    // completion of either would lift the sum above 3.
    step(120);
    EXPECT_EQ(movesDone + yoyoDone + delayedDone, 3);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenControl, KillingOneTargetSparesTheOthers) {
    auto* a = make({0, 0}, "a");
    auto* b = make({0, 0}, "b");
    tweens().moveX(a, 1, 1);
    tweens().moveX(b, 1, 1).setEase(Ease::Linear);
    step(10);
    tweens().killTweensOf(a);
    EXPECT_TRUE(tweens().isTweening(b));
    EXPECT_EQ(tweens().count(), 1u);
    // 10 + 50 frames make b's full second. The last frame lands on the end value itself, hence the
    // exact comparison.
    step(50);
    EXPECT_EQ(x(b), 1.0f);
}

TEST_F(TweenControl, PauseFreezesAndResumeContinuesFromThere) {
    auto* obj = make({0, 0});
    auto* other = make({0, 0}, "other");
    tweens().moveX(obj, 1, 1).setEase(Ease::Linear);
    tweens().moveX(other, 1, 1).setEase(Ease::Linear);
    step(15);
    EXPECT_EQ(tweens().pause(obj), 1u);
    const float held = x(obj);
    // The other tween has had 75 frames by now and is done, while the paused one still has only
    // its first 15.
    step(60);
    EXPECT_EQ(x(obj), held);
    EXPECT_EQ(x(other), 1.0f) << "pausing one target leaves the others running";
    EXPECT_TRUE(tweens().isTweening(obj)) << "a paused tween is still there";
    EXPECT_EQ(tweens().resume(obj), 1u);
    step(15);
    EXPECT_NEAR(x(obj), 0.5f, 0.01f);
    // Only running frames count: 15 + 15 + 29 = 59, one short of the end.
    step(29);
    EXPECT_LT(x(obj), 1.0f);
    step(1);
    EXPECT_EQ(x(obj), 1.0f);
}

TEST_F(TweenControl, PauseHoldsTheDelayToo) {
    auto* obj = make({0, 0});
    engine::TweenHandle h = tweens().moveX(obj, 1, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    step(15);
    h.pause();
    EXPECT_TRUE(h.isPaused());
    step(120);
    EXPECT_EQ(x(obj), 0.0f);
    h.resume();
    // 15 frames before the pause and 14 after it make 29 of the 30 delay frames, so the move has
    // not begun. The next 31 finish the delay and the 30-frame run.
    step(14);
    EXPECT_EQ(x(obj), 0.0f);
    step(31);
    EXPECT_EQ(x(obj), 1.0f);
}

// Covers three links to a destroyed object: the target of a move, the owner of a value tween, and
// an alpha tween whose colour component and owner sit on different objects.
TEST_F(TweenControl, DestroyedTargetEndsItsTweensSilently) {
    auto* obj = make({0, 0});
    auto* owner = make({0, 0}, "owner");
    int completed = 0, updates = 0;
    engine::TweenHandle move = tweens().moveX(obj, 1, 1).onComplete([&] { ++completed; });
    tweens().value(owner, 0, 1, 1, [&](float) { ++updates; }).onComplete([&] { ++completed; });
    tweens().alpha(obj->addComponent<tween_test::Tint>(), owner, 0, 1);
    step(10);
    const int updatesBefore = updates;
    world().destroy(obj);
    world().destroy(owner);
    step(1);  // destruction lands at the end of this frame
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(tweens().count(), 0u);
    step(120);
    EXPECT_EQ(completed, 0);
    // The owner still exists during the frame in which its destruction was requested, so one more
    // report is allowed, but not two.
    EXPECT_LE(updates, updatesBefore + 1);
    EXPECT_EQ(tweens().killTweensOf(obj, true), 0u);
    EXPECT_EQ(completed, 0);
}

// Here the animated object survives. Losing only the component that holds the colour, or an owner
// component on another object, must be enough to end the tween.
TEST_F(TweenControl, DestroyedColorableOrOwnerComponentEndsTheTween) {
    auto* obj = make();
    auto* tint = obj->addComponent<tween_test::Tint>();
    engine::TweenHandle fade = tweens().alpha(obj, 0, 1);
    auto* keeper = make({0, 0}, "keeper")->addComponent<tween_test::Tint>();
    engine::TweenHandle owned = tweens().moveX(obj, 5, 1).setOwner(keeper);
    step(5);
    world().destroy(tint);
    world().destroy(keeper);
    step(2);
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(owned.isActive());
    EXPECT_EQ(tweens().count(obj), 0u);
}

// Both tweens share a target and only one has the page as owner, so killing by owner has to tell
// them apart. The completing form also moves the owned one to its end value.
TEST_F(TweenControl, KillByOwner) {
    auto* obj = make();
    auto* page = make({0, 0}, "page")->addComponent<tween_test::Tint>();
    tweens().moveX(obj, 5, 1).setOwner(page);
    engine::TweenHandle free = tweens().moveY(obj, 5, 1);
    step(5);
    EXPECT_EQ(tweens().killTweensOwnedBy(page, true), 1u);
    EXPECT_EQ(x(obj), 5.0f);
    EXPECT_TRUE(free.isActive());
}

// The fish's swim: each completion starts the next leg on the same target.
TEST_F(TweenControl, CompletionActionStartsTheNextTweenOnTheSameTarget) {
    auto* fish = make({0, 0});
    // A std::function, so that the lambda can refer to itself. It is captured by reference and has
    // to outlive the tweens that call it, while `to` is copied because each leg has its own.
    std::function<void(float)> swim = [&](float to) {
        tweens().moveX(fish, to, 1).setEase(Ease::Linear).onComplete([&swim, to] { swim(-to); });
    };
    swim(1);
    for (int leg = 0; leg < 4; ++leg) {
        step(60);
        // The action starts the next leg on the frame that ends this one, but that leg does not
        // move the fish until the following frame, so the turning point is read exactly.
        EXPECT_EQ(x(fish), leg % 2 == 0 ? 1.0f : -1.0f) << "leg " << leg;
        EXPECT_EQ(tweens().count(fish), 1u);
    }
    step(30);
    EXPECT_NEAR(x(fish), 0.0f, 0.02f);
    // A kill without completion skips the action, which is what breaks the chain; completing the
    // leg would start another.
    tweens().killTweensOf(fish);
    const float stopped = x(fish);
    step(120);
    EXPECT_EQ(x(fish), stopped);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenControl, CompletingKillLetsTheTweensItsActionsStartLive) {
    auto* fish = make({0, 0});
    int nextDone = 0;
    tweens().moveX(fish, 1, 1).onComplete([&] {
        tweens().moveX(fish, 3, 1).setEase(Ease::Linear).onComplete([&] { ++nextDone; });
    });
    step(10);
    // Only the tween present at the call is counted and completed. The one its action adds is left
    // to run its own 60 frames.
    EXPECT_EQ(tweens().killTweensOf(fish, true), 1u);
    EXPECT_EQ(x(fish), 1.0f);
    EXPECT_EQ(tweens().count(fish), 1u);
    step(60);
    EXPECT_EQ(x(fish), 3.0f);
    EXPECT_EQ(nextDone, 1);
}

TEST_F(TweenControl, CallbacksMayKillAnyTweenMidPass) {
    auto* a = make({0, 0}, "a");
    auto* b = make({0, 0}, "b");
    int aDone = 0, bDone = 0;
    // a finishes first and, in its action, kills b (later in the pass) and completes itself again.
    tweens().moveX(a, 1, 0.5f).onComplete([&] {
        ++aDone;
        tweens().killTweensOf(b);
        // This tween is already completing, so the call must not find it again; otherwise the
        // action would run once more and call itself without end.
        tweens().killTweensOf(a, true);
    });
    tweens().moveX(b, 1, 1).setEase(Ease::Linear).onComplete([&] { ++bDone; });
    // c kills itself from its own update.
    auto* c = make({0, 0}, "c");
    int cUpdates = 0;
    tweens().moveX(c, 1, 1).onUpdate([&](float) {
        ++cUpdates;
        // The kill comes from the first update, so the count must stay at 1 however many frames
        // follow.
        tweens().killTweensOf(c);
    });
    step(30);
    const float bAt = x(b);
    step(60);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(x(b), bAt);
    EXPECT_EQ(cUpdates, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenControl, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    auto* obj = make();
    engine::TweenHandle first = tweens().moveX(obj, 1, 0.1f);
    // The first tween lasts 6 frames, so after 10 its handle is stale, and nothing done through it
    // may touch the second tween.
    step(10);
    EXPECT_FALSE(first.isActive());
    engine::TweenHandle second = tweens().moveX(obj, 2, 1);
    first.kill();
    first.pause();
    EXPECT_TRUE(second.isActive());
    EXPECT_FALSE(second.isPaused());
    step(60);
    EXPECT_EQ(x(obj), 2.0f);

    engine::TweenHandle orphan = tweens().moveX(obj, 3, 1);
    // A default handle refers to no tween, and its calls are accepted without effect.
    engine::TweenHandle empty;
    EXPECT_FALSE(empty.isActive());
    empty.kill();
    // Ends the engine while a tween is still running. Nothing after this point may go through
    // tweens(), so these checks have to stay last.
    engine_.reset();
    EXPECT_FALSE(orphan.isActive()) << "a handle outliving the engine reads inactive";
    orphan.kill(true);
}

TEST_F(TweenControl, BadCallsLogAndAnimateNothing) {
    struct Sink {
        static void take(engine::LogLevel level, std::string_view, void* user) {
            if (level == engine::LogLevel::Error) ++*static_cast<int*>(user);
        }
    };
    int errors = 0;
    // The sink holds a pointer to a local counter, so it must be removed before the test returns,
    // as is done after the two bad calls.
    engine::Log::setSink(&Sink::take, &errors);
    auto* plain = make();
    int completed = 0;
    engine::TweenHandle noColour = tweens().alpha(plain, 0, 1).onComplete([&] { ++completed; });
    // A refused call still returns something to chain on, so from() and onComplete() can follow
    // it, but the completion is not run.
    engine::TweenHandle noTarget = tweens().move(nullptr, {1, 1}, 1).from().onComplete([&] { ++completed; });
    engine::Log::setSink(nullptr, nullptr);
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(noColour.isActive());
    EXPECT_FALSE(noTarget.isActive());
    step(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().count(), 0u);
    EXPECT_EQ(tweens().killTweensOf(nullptr), 0u);
}

TEST_F(TweenControl, ZeroDurationEndsOnTheFirstFrame) {
    auto* obj = make();
    int completed = 0;
    // A zero duration wins over the endless loop count: the first frame lands on the end of the
    // forward leg and completes once.
    tweens().moveX(obj, 4, 0).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completed; });
    step(1);
    EXPECT_EQ(x(obj), 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens().isTweening(obj));
}

TEST_F(TweenControl, SteadyStateAllocatesNothingPerFrame) {
    std::vector<engine::GameObject*> objects;
    float sink = 0;
    for (int i = 0; i < 50; ++i) {
        auto* o = make({float(i), 0});
        o->addComponent<tween_test::Tint>();
        tweens().moveX(o, float(i) + 1, 0.3f).setLoops(-1, LoopType::Yoyo);
        tweens().scale(o, 2, 0.7f).setLoops(-1, LoopType::Restart).setEase(Ease::OutBounce);
        tweens().alpha(o, 0, 0.5f).setLoops(-1, LoopType::Yoyo);
        tweens().value(o, 0, 1, 0.2f, [&sink](float v) { sink += v; }).setLoops(-1);
        tweens().punchScale(o, {0.1f, 0.1f}, 1).setLoops(-1, LoopType::Yoyo);
    }
    // Lets the tweens start before the first reading, so that setup and first-frame work stay out
    // of the measurement.
    step(2);
    const long before = g_allocations.load();
    // Calls the tween system directly to keep other engine work out of the count. 300 updates are
    // 5 s, so each of the loops, 0.2 to 1 s long, passes its end several times.
    for (int i = 0; i < 300; ++i) tweens().update(1 / 60.0f, 1 / 60.0f);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // 50 objects with 5 endless tweens each: none may have ended while allocations were counted.
    EXPECT_EQ(tweens().count(), 250u);
    EXPECT_GT(sink, 0.0f);
}

}  // namespace
