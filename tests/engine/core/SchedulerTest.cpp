/*
 * Checks how coroutines and delayed calls run over frames and when they end. Tests start them on
 * an Owner component, advance the engine by frames or seconds, and read what the coroutines wrote
 * into locals of the test. Those locals are held by reference, so they must outlive the work that
 * uses them. The cases cover waits, nesting, stopping, exceptions, frozen time and calls that are
 * cancelled or repeated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Task;
namespace wait = engine::wait;

class Owner : public engine::Component {};

class Scheduler : public testing_support::EngineFixture {
  protected:
    Owner* makeOwner(const char* name = "owner") { return world().createObject(name)->addComponent<Owner>(); }
};

Task waitThen(double seconds, double& resumedAt, const engine::Clock& clock) {
    co_await wait::seconds(seconds);
    resumedAt = clock.time();
}

TEST_F(Scheduler, GameSecondsResumeOnTimeNeverEarly) {
    auto* owner = makeOwner();
    double resumedAt = -1;
    owner->startCoroutine(waitThen(1.0, resumedAt, clock()));
    // At 60 frames a second this is 59 / 60 = 0.983 seconds, one frame short of the wait.
    step(59);
    EXPECT_EQ(resumedAt, -1) << "resumed before one second had passed";
    step(1);
    EXPECT_NEAR(resumedAt, 1.0, 1e-4);
}

Task sequence(std::vector<std::string>& log, const engine::Clock& clock) {
    log.push_back("begin@" + std::to_string(clock.frameCount()));
    co_await wait::nextFrame();
    log.push_back("next@" + std::to_string(clock.frameCount()));
    co_await wait::endOfFrame();
    log.push_back("end@" + std::to_string(clock.frameCount()));
    int polls = 0;
    // The predicate is asked once a frame, beginning with the frame after this wait: polls in
    // frames 3, 4 and 5 make it true in frame 5.
    co_await wait::until([&polls] { return ++polls == 3; });
    log.push_back("until@" + std::to_string(clock.frameCount()));
}

TEST_F(Scheduler, FrameWaitsAndPredicates) {
    std::vector<std::string> log;
    step(1);
    makeOwner()->startCoroutine(sequence(log, clock()));
    EXPECT_EQ(log, std::vector<std::string>{"begin@1"});  // runs at once up to the first wait
    step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@1", "next@2", "end@2", "until@5"}));
}

Task child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await wait::seconds(0.5);
    log.push_back("child-end");
}

Task parent(std::vector<std::string>& log) {
    log.push_back("parent-start");
    // The child starts at once, inside this wait, and the parent goes on when the child has ended.
    co_await child(log);
    log.push_back("parent-after-child");
}

TEST_F(Scheduler, AwaitingASequenceRunsItToItsEnd) {
    std::vector<std::string> log;
    makeOwner()->startCoroutine(parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    advanceSeconds(0.5);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child"}));
}

struct Counter {
    int steps = 0;
};

// Never returns by itself, so it ends only when the scheduler drops it. Its counter must stay
// alive until then.
Task tick(Counter& c) {
    for (;;) {
        co_await wait::nextFrame();
        ++c.steps;
    }
}

TEST_F(Scheduler, SequenceDoesNotOutliveItsOwner) {
    struct Cases {
        const char* name;
        std::function<void(engine::World&, Owner*)> stop;
    };
    std::vector<Cases> cases = {
        {"destroy object", [](engine::World& w, Owner* o) { w.destroy(&o->gameObject()); }},
        {"destroy component", [](engine::World& w, Owner* o) { w.destroy(o); }},
        {"deactivate object", [](engine::World&, Owner* o) { o->gameObject().setActive(false); }},
        {"disable component", [](engine::World&, Owner* o) { o->setEnabled(false); }},
        {"stop all", [](engine::World&, Owner* o) { o->stopAllCoroutines(); }},
    };
    for (auto& c : cases) {
        Counter counter;
        auto* owner = makeOwner(c.name);
        owner->startCoroutine(tick(counter));
        step(3);
        ASSERT_EQ(counter.steps, 3) << c.name;
        c.stop(world(), owner);
        step(5);
        // One step past the 3 is allowed because destruction waits for the end of the frame, so
        // the sequence may resume once more before it goes.
        EXPECT_LE(counter.steps, 4) << c.name;
        // A steady counter could also mean a sequence that is merely paused, so the scheduler must
        // hold none. This also ends the use of the local counter before the next case.
        EXPECT_EQ(engine().scheduler().runningCount(), 0u) << c.name;
    }
}

Task selfStopping(Owner& owner, int& after) {
    co_await wait::nextFrame();
    owner.stopAllCoroutines();  // from inside itself
    // The code after the stop still runs up to this wait, where the sequence ends, so the
    // increment below is not reached.
    co_await wait::nextFrame();
    ++after;
}

TEST_F(Scheduler, StoppingFromInsideEndsAtTheNextWait) {
    int after = 0;
    auto* owner = makeOwner();
    owner->startCoroutine(selfStopping(*owner, after));
    step(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine().scheduler().runningCount(), 0u);
}

Task throwing() {
    co_await wait::nextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Scheduler, AnExceptionEndsOnlyThatSequence) {
    Counter counter;
    auto* owner = makeOwner();
    owner->startCoroutine(throwing());
    owner->startCoroutine(tick(counter));
    step(3);
    EXPECT_EQ(counter.steps, 3);
    // The one left is the endless tick. The exception ended its own sequence without leaving step.
    EXPECT_EQ(engine().scheduler().runningCount(), 1u);
}

Task unscaled(double seconds, bool& done) {
    co_await wait::unscaledSeconds(seconds);
    done = true;
}

TEST_F(Scheduler, TimeSpeedZeroFreezesGameWaitsButNotUnscaledOnes) {
    auto* owner = makeOwner();
    double gameResumed = -1;
    bool unscaledDone = false;
    owner->startCoroutine(waitThen(0.5, gameResumed, clock()));
    owner->startCoroutine(unscaled(0.5, unscaledDone));
    // Game time stays at 0 for the two seconds that follow, while the unscaled wait goes on
    // counting.
    clock().setTimeScale(0);
    advanceSeconds(2);
    EXPECT_TRUE(unscaledDone);
    EXPECT_EQ(gameResumed, -1);
    clock().setTimeScale(1);
    advanceSeconds(0.5);
    // The frozen seconds count for nothing: the wait ends when game time itself reaches 0.5.
    EXPECT_NEAR(gameResumed, 0.5, 1e-4);
}

class StartsInCreate : public engine::Component {
  public:
    int resumed = 0;
    int invoked = 0;

  protected:
    void onCreate() override {
        // Create comes before enable, so the scheduler has to accept work from a component that
        // has not been enabled yet.
        startCoroutine(run());
        invoke("Later", 0.1, [this] { ++invoked; });
    }

  private:
    Task run() {
        co_await wait::nextFrame();
        ++resumed;
    }
};

TEST_F(Scheduler, ASequenceStartedInOnCreateRuns) {
    auto* c = world().createObject("c")->addComponent<StartsInCreate>();
    advanceSeconds(0.2);
    EXPECT_EQ(c->resumed, 1);
    EXPECT_EQ(c->invoked, 1);
    auto* disabled = makeOwner("disabled");
    disabled->setEnabled(false);
    int ran = 0;
    // Even with no delay the call is dropped, not kept until the component is enabled.
    disabled->invoke("X", 0, [&] { ++ran; });
    advanceSeconds(0.1);
    EXPECT_EQ(ran, 0) << "a disabled component schedules nothing";
}

TEST_F(Scheduler, DelayedCallsRunOnceAndCancelByName) {
    auto* owner = makeOwner();
    int a = 0, b = 0, repeated = 0;
    owner->invoke("A", 0.5, [&] { ++a; });
    owner->invoke("B", 0.5, [&] { ++b; });
    owner->invokeRepeating("R", 0.1, 0.1, [&] { ++repeated; });
    EXPECT_TRUE(owner->isInvoking("B"));
    owner->cancelInvoke("B");
    EXPECT_FALSE(owner->isInvoking("B"));
    advanceSeconds(0.45);
    EXPECT_EQ(a, 0);
    advanceSeconds(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // The calls fall at 0.1, 0.2, 0.3, 0.4 and 0.5 seconds. The time is now about 0.55, so the
    // sixth is not yet due.
    EXPECT_EQ(repeated, 5);
    owner->cancelInvoke("R");
    advanceSeconds(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(repeated, 5);
}

TEST_F(Scheduler, DelayedCallsFreezeWithTimeAndDieWithTheirOwner) {
    auto* owner = makeOwner();
    int calls = 0;
    owner->invoke("A", 0.2, [&] { ++calls; });
    clock().setTimeScale(0);
    advanceSeconds(1);
    EXPECT_EQ(calls, 0);
    clock().setTimeScale(1);
    owner->invoke("B", 0.5, [&] { ++calls; });
    // Takes effect at the end of the next frame, well before either call is due, so both go with
    // their owner.
    world().destroy(&owner->gameObject());
    advanceSeconds(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(Scheduler, ADelayedCallMayScheduleAnother) {
    auto* owner = makeOwner();
    std::vector<double> at;
    // A named std::function, since the lambda has to pass itself on. It refers to locals, so the
    // chain must end within the test, which the limit of three calls sees to.
    std::function<void()> again = [&] {
        at.push_back(clock().time());
        if (at.size() < 3) owner->invoke("again", 0.25, again);
    };
    owner->invoke("again", 0.25, again);
    advanceSeconds(1);
    ASSERT_EQ(at.size(), 3u);
    // The tolerance is a little over one frame (1 / 60 = 0.017 seconds), as calls run only on
    // frames and may come slightly late.
    EXPECT_NEAR(at[2], 0.75, 0.02);
}

}  // namespace
