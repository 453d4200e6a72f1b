/*
 * Checks when tweens start, what values they pass through and on which frame they end. Tests start
 * a tween, step to one frame before an expected moment, then step once more, so an error of a
 * single frame in either direction is caught. Values along the way are compared with a tolerance,
 * while final values are mostly compared exactly, because a finished tween must land on its end
 * value and not on a rounded sum. At 60 frames per second, a duration of 0.5 s is 30 frames, and
 * the step counts follow from that.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vec2;

class TweenTiming : public tween_test::TweenFixture {};

TEST_F(TweenTiming, MoveLandsExactlyOnTargetAfterItsDurationAndNotBefore) {
    // Values where start + (end - start) rounds away from end in float.
    auto* obj = make({1.1f, 2.7f});
    int completed = 0;
    tweens().move(obj, {3.3f, -1.9f}, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
    // Half of a linear second: x is 1.1 + 2.2 / 2 = 2.2 and y is 2.7 - 4.6 / 2 = 0.4.
    step(30);
    EXPECT_NEAR(x(obj), 2.2f, 0.01f);
    EXPECT_NEAR(y(obj), 0.4f, 0.01f);
    step(29);
    EXPECT_LT(x(obj), 3.3f);
    EXPECT_TRUE(tweens().isTweening(obj));
    EXPECT_EQ(completed, 0);
    step(1);
    EXPECT_EQ(obj->transform().position(), (Vec2{3.3f, -1.9f}));
    EXPECT_FALSE(tweens().isTweening(obj));
    EXPECT_EQ(completed, 1);
    // Moves the object by hand after the end, to show that the tween has let go of it.
    obj->transform().setPosition({7, 7});
    step(10);
    EXPECT_EQ(obj->transform().position(), (Vec2{7, 7})) << "a finished tween keeps writing";
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuadAndCanBeChanged) {
    auto* a = make();
    tweens().moveX(a, 4, 1);
    step(30);
    EXPECT_NEAR(x(a), 3.0f, 0.02f);  // out-quad: 0.75 of the way at half time

    // The new default applies to the tween made next. In-quad at half time is 0.25, so b stands at
    // 1 of 4, where a stood at 3.
    tweens().setDefaultEase(Ease::InQuad);
    auto* b = make();
    tweens().moveX(b, 4, 1);
    step(30);
    EXPECT_NEAR(x(b), 1.0f, 0.02f);
}

// Each kind drives its own property, in the right space, and ends exactly on its value.
TEST_F(TweenTiming, EveryKindEndsOnItsValueAndLeavesTheRestAlone) {
    // Starting returns the tween, so the loop below can add the same ease to each kind; checking
    // is kept separate because each kind is read from a different property or space.
    struct Case {
        const char* name;
        std::function<engine::Tween&(engine::TweenSystem&, engine::GameObject*)> start;
        std::function<void(engine::GameObject*)> check;
    };
    using engine::GameObject;
    const Case cases[] = {
        {"move",
         [](auto& ts, GameObject* o) -> engine::Tween& {
             return ts.move(o, {20, 5}, 1);
         },
         [](GameObject* o) {
             EXPECT_EQ(o->transform().position(), (Vec2{20, 5}));
         }},
        {"moveLocal",
         [](auto& ts, GameObject* o) -> engine::Tween& {
             return ts.moveLocal(o, {2, 3}, 1);
         },
         [](GameObject* o) {
             EXPECT_EQ(o->transform().localPosition(), (Vec2{2, 3}));
         }},
        {"moveX", [](auto& ts, GameObject* o) -> engine::Tween& { return ts.moveX(o, 14, 1); },
         [](GameObject* o) {
             // World coordinates are read through the parent's offset, so a small tolerance is
             // allowed here; the local checks below are exact.
             EXPECT_NEAR(o->transform().position().x, 14, 1e-4f);
             EXPECT_NEAR(o->transform().position().y, 1, 1e-4f);
         }},
        {"moveY", [](auto& ts, GameObject* o) -> engine::Tween& { return ts.moveY(o, -6, 1); },
         [](GameObject* o) {
             EXPECT_NEAR(o->transform().position().y, -6, 1e-4f);
             EXPECT_NEAR(o->transform().position().x, 11, 1e-4f);
         }},
        {"moveLocalX", [](auto& ts, GameObject* o) -> engine::Tween& { return ts.moveLocalX(o, -3, 1); },
         [](GameObject* o) {
             EXPECT_EQ(o->transform().localPosition(), (Vec2{-3, 1}));
         }},
        {"moveLocalY", [](auto& ts, GameObject* o) -> engine::Tween& { return ts.moveLocalY(o, 8, 1); },
         [](GameObject* o) {
             EXPECT_EQ(o->transform().localPosition(), (Vec2{1, 8}));
         }},
        {"scale",
         [](auto& ts, GameObject* o) -> engine::Tween& {
             return ts.scale(o, {0.5f, 3}, 1);
         },
         [](GameObject* o) {
             EXPECT_EQ(o->transform().localScale(), (Vec2{0.5f, 3}));
             EXPECT_EQ(o->transform().localPosition(), (Vec2{1, 1}));
         }},
        {"scale uniform", [](auto& ts, GameObject* o) -> engine::Tween& { return ts.scale(o, 1.2f, 1); },
         [](GameObject* o) {
             EXPECT_EQ(o->transform().localScale(), (Vec2{1.2f, 1.2f}));
         }},
        {"rotate", [](auto& ts, GameObject* o) -> engine::Tween& { return ts.rotate(o, 270, 1); },
         [](GameObject* o) {
             // The angle is kept as given: 270 must not come back as -90.
             EXPECT_EQ(o->transform().localRotation(), 270.0f);
             EXPECT_EQ(o->transform().localPosition(), (Vec2{1, 1}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a moved parent, so world and local values differ.
        auto* parent = make({10, 0}, "parent");
        auto* obj = world().createObject("child", parent);
        // Local (1, 1) under a parent at (10, 0) is world (11, 1). That is where the untouched
        // values in the checks come from: x stays 11 in moveY, and y stays 1 in moveX and
        // moveLocalX.
        obj->transform().setLocalPosition({1, 1});
        c.start(tweens(), obj).setEase(Ease::InOutSine);
        // Still running after 59 frames and gone after 60, whichever property is driven.
        step(59);
        EXPECT_TRUE(tweens().isTweening(obj));
        step(1);
        EXPECT_FALSE(tweens().isTweening(obj));
        c.check(obj);
    }
}

TEST_F(TweenTiming, DelayHoldsTheStartWhichIsReadWhenTheDelayEnds) {
    auto* obj = make({1, 1});
    tweens().moveX(obj, 5, 1).setEase(Ease::Linear).setDelay(0.5f);
    step(15);
    EXPECT_EQ(x(obj), 1.0f);
    obj->transform().setPosition({2, 1});  // moved by something else while the tween waits
    // 29 of the 30 delay frames have passed, so the object is still where it was put by hand.
    step(14);
    EXPECT_EQ(x(obj), 2.0f);
    // The first of these frames ends the delay and the other 30 are half the run: from 2 towards 5
    // that is 3.5. Had the start been read when the tween was made, it would be 3.
    step(31);
    EXPECT_NEAR(x(obj), 3.5f, 0.01f);  // half a second into the run, from where it was
    step(29);
    EXPECT_LT(x(obj), 5.0f);
    step(1);
    EXPECT_EQ(x(obj), 5.0f);
}

TEST_F(TweenTiming, YoyoGoesThereAndBackAndEndsOnTheStart) {
    auto* obj = make({0, 0});
    int completed = 0;
    // The duration is per leg, so two legs take 60 frames, and the completion belongs to the whole
    // set: it must not run at the turn.
    tweens().moveX(obj, 4, 0.5f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo).onComplete([&] {
        ++completed;
    });
    step(30);
    EXPECT_NEAR(x(obj), 4.0f, 0.01f);
    step(15);
    EXPECT_NEAR(x(obj), 2.0f, 0.01f);
    EXPECT_EQ(completed, 0);
    step(15);
    EXPECT_EQ(x(obj), 0.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens().isTweening(obj));
}

TEST_F(TweenTiming, YoyoBackLegRewindsTheEase) {
    auto* obj = make({0, 0});
    tweens().moveX(obj, 1, 1).setEase(Ease::InQuad).setLoops(-1, LoopType::Yoyo);
    step(15);
    const float forth = x(obj);  // in-quad at 0.25
    step(90);                    // 0.75 s into the back leg: the same point of the curve
    EXPECT_NEAR(x(obj), forth, 0.005f);
    EXPECT_NEAR(forth, 0.0625f, 0.005f);
}

TEST_F(TweenTiming, EndlessYoyoKeepsGoing) {
    auto* obj = make({0, 0});
    int completed = 0;
    tweens().moveX(obj, 1.5f, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] {
        ++completed;
    });
    advanceSeconds(10);
    EXPECT_NEAR(x(obj), 0.0f, 0.01f);  // twenty legs: back at the start
    step(30);
    EXPECT_NEAR(x(obj), 1.5f, 0.01f);
    // Start outside the possible range, so the first frame sets both. The 120 frames span four
    // legs, enough to meet both ends, and the strict limits below show that neither is overshot.
    float lo = 10, hi = -10;
    for (int i = 0; i < 120; ++i) {
        step(1);
        lo = std::min(lo, x(obj));
        hi = std::max(hi, x(obj));
    }
    EXPECT_LT(lo, 0.05f);
    EXPECT_GT(hi, 1.45f);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.5f);
    EXPECT_TRUE(tweens().isTweening(obj));
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTiming, RestartLoopsJumpBackToTheStart) {
    auto* obj = make({0, 0});
    int completed = 0;
    // No loop type is given, so this also fixes restart as the default.
    tweens().moveX(obj, 2, 1).setEase(Ease::Linear).setLoops(3).onComplete([&] { ++completed; });
    // Frame 60 is the boundary between two loops. The position is checked one frame later, where
    // 1/60 of the way, about 0.033, can only belong to the second loop.
    step(60);
    step(1);
    EXPECT_NEAR(x(obj), 2.0f / 60, 0.01f) << "second loop starts over";
    step(29);
    EXPECT_NEAR(x(obj), 1.0f, 0.01f);
    // 60 + 1 + 29 + 89 = 179 frames, one short of three full loops.
    step(89);
    EXPECT_EQ(completed, 0);
    step(1);
    EXPECT_EQ(x(obj), 2.0f);
    EXPECT_EQ(completed, 1);
}

// One long frame (a hitch) crossing several loop boundaries carries the overshoot.
TEST_F(TweenTiming, LargeFrameCrossesLoopsAndCarriesTheOvershoot) {
    struct Case {
        int loops;
        LoopType type;
        double frame;
        float expected;
        bool finished;
    };
    // Legs last 0.5 s, so 2.3 s is four legs and 0.3 s, or 0.6 of the next. Five loops need 2.5 s:
    // 2.3 s is still inside the last, while exactly 2.5 s finishes them. A frame longer than all
    // the loops stops at the last leg's end, which for an even yoyo is the start.
    const Case cases[] = {
        {-1, LoopType::Restart, 2.3, 0.6f, false},  // four loops and 0.3 s
        {-1, LoopType::Yoyo, 2.3, 0.6f, false},     // leg 4 goes forth
        {-1, LoopType::Yoyo, 2.8, 0.4f, false},     // leg 5 comes back
        {3, LoopType::Yoyo, 5.0, 1.0f, true},       // forth, back, forth
        {4, LoopType::Yoyo, 5.0, 0.0f, true},      {5, LoopType::Restart, 2.3, 0.6f, false},
        {5, LoopType::Restart, 2.5, 1.0f, true},
    };
    // Raised above the longest frame used here, 5 s, so that the clock does not shorten it.
    clock().maximumDeltaTime = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo " : " restart ") +
                     std::to_string(c.frame));
        auto* obj = make({0, 0});
        int completed = 0;
        tweens().moveX(obj, 1, 0.5f).setEase(Ease::Linear).setLoops(c.loops, c.type).onComplete([&] {
            ++completed;
        });
        engine().advance(c.frame);
        if (c.finished)
            EXPECT_EQ(x(obj), c.expected);
        else
            EXPECT_NEAR(x(obj), c.expected, 1e-3f);
        // Passing several boundaries in one frame must still give a single completion, and none
        // for an unfinished set.
        EXPECT_EQ(completed, c.finished ? 1 : 0);
        EXPECT_EQ(tweens().isTweening(obj), !c.finished);
        // The unfinished cases leave a tween behind; it is removed so that it does not run on
        // under the next case.
        tweens().killTweensOf(obj);
    }
}

TEST_F(TweenTiming, TimeSpeedZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    auto* game = make({0, 0}, "game");
    auto* ui = make({0, 0}, "ui");
    tweens().moveX(game, 1, 1).setEase(Ease::Linear);
    tweens().moveX(ui, 1, 1).setEase(Ease::Linear).setUnscaled();
    step(15);
    clock().setTimeScale(0);
    // Game time stands at 15 frames while the unscaled tween gets 75 and finishes. The 45 frames
    // after the clock restarts complete the other one's 60.
    step(60);
    EXPECT_NEAR(x(game), 0.25f, 0.01f);
    EXPECT_EQ(x(ui), 1.0f);
    clock().setTimeScale(1);
    step(45);
    EXPECT_EQ(x(game), 1.0f);
}

TEST_F(TweenTiming, HalfTimeSpeedTakesTwiceAsLong) {
    auto* obj = make();
    tweens().moveX(obj, 1, 1).setEase(Ease::Linear);
    clock().setTimeScale(0.5f);
    // Each frame now carries 1/120 s, so the one-second tween needs 120 frames.
    step(119);
    EXPECT_LT(x(obj), 1.0f);
    step(1);
    EXPECT_EQ(x(obj), 1.0f);
}

// Starts a tween from inside a component update, which tests outside the frame loop cannot do by
// calling the tween system directly.
class StartsOnFirstUpdate : public engine::Component {
  public:
    // Must be set before the first frame, since the update uses it without a check.
    engine::TweenSystem* tweens = nullptr;
    std::uint64_t startedAtFrame = 0;

  protected:
    void onUpdate(float) override {
        // The frame number doubles as the flag for having started. This works because the first
        // frame counts as 1, which the test asserts.
        if (startedAtFrame) return;
        startedAtFrame = engine::time().frameCount();
        tweens->moveX(&gameObject(), 1, 1).setEase(Ease::Linear);
    }
};

// A tween made mid-frame by a component lasts its full duration from then on.
TEST_F(TweenTiming, TweenMadeDuringAFrameStartsCountingNextFrame) {
    auto* obj = make();
    auto* starter = obj->addComponent<StartsOnFirstUpdate>();
    starter->tweens = &tweens();
    step(1);
    ASSERT_EQ(starter->startedAtFrame, 1u);
    EXPECT_EQ(x(obj), 0.0f);
    // The frame that made the tween adds no time to it, so the move ends on frame 61: 1 + 59 + 1.
    step(59);
    EXPECT_LT(x(obj), 1.0f);
    step(1);
    EXPECT_EQ(x(obj), 1.0f);
}

TEST_F(TweenTiming, FromTweenStartsAtTheGivenValueAndEndsAtTheCurrentOne) {
    auto* obj = make({5, 5});
    // from() turns the tween round: the given (0, 0) becomes the start and the current (5, 5) the
    // end. The position is written during the call, without waiting for a frame.
    tweens().move(obj, {0, 0}, 1).setEase(Ease::Linear).from();
    EXPECT_EQ(obj->transform().position(), (Vec2{0, 0})) << "jumps to the start at once";
    step(30);
    EXPECT_NEAR(x(obj), 2.5f, 0.01f);
    step(30);
    EXPECT_EQ(obj->transform().position(), (Vec2{5, 5}));

    // Grow from nothing after a delay: stays at zero while waiting.
    auto* button = make();
    button->transform().setLocalScale({2, 2});
    tweens().scale(button, 0, 0.5f).setDelay(0.4f).setEase(Ease::Spring).from();
    EXPECT_EQ(button->transform().localScale(), (Vec2{0, 0}));
    // The 0.4 s delay is 24 frames, so this is the last frame of waiting. The next 40 cover the
    // rest of it and the 30-frame run.
    step(23);
    EXPECT_EQ(button->transform().localScale(), (Vec2{0, 0}));
    step(40);
    EXPECT_EQ(button->transform().localScale(), (Vec2{2, 2}));
}

TEST_F(TweenTiming, ValueTweenReportsEveryStepAndTheEndValue) {
    auto* owner = make();
    std::vector<float> seen;
    int completed = 0;
    tweens()
        .value(owner, 0, 10, 0.5f, [&](float v) { seen.push_back(v); })
        .setEase(Ease::Linear)
        .onComplete([&] { ++completed; });
    // Ten frames more than the tween needs, so reports made after its end would show up in the
    // count.
    step(40);
    ASSERT_EQ(seen.size(), 30u) << "one report per frame of the half second";
    EXPECT_NEAR(seen.front(), 10.0f / 30, 0.01f);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 10.0f);
    EXPECT_EQ(completed, 1);

    // Reversed by from(): counts down.
    seen.clear();
    // With the out-quad default over 15 frames, the first report is about 0.87, since the
    // countdown starts at 1; reports from an unreversed tween would start near 0.13.
    tweens().value(owner, 0, 1, 0.25f, [&](float v) { seen.push_back(v); }).from();
    step(20);
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.front(), 0.5f);
    EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(TweenTiming, PunchSwingsBothWaysAndReturnsToTheOriginalScale) {
    auto* obj = make();
    obj->transform().setLocalScale({2, 2});
    tweens().punchScale(obj, {0.5f, 0.5f}, 1, 10, 1);
    // Both start at the resting scale, so they record only how far the punch swings away from it.
    float lo = 2, hi = 2;
    for (int i = 0; i < 59; ++i) {
        step(1);
        lo = std::min(lo, obj->transform().localScale().x);
        hi = std::max(hi, obj->transform().localScale().x);
    }
    // The peak is the resting 2 plus the punch of 0.5. The opposite swing is weaker, so it falls
    // short of 1.5.
    EXPECT_NEAR(hi, 2.5f, 0.03f);
    EXPECT_LT(lo, 1.7f) << "elasticity 1 swings to the other side";
    EXPECT_GT(lo, 1.5f);
    step(1);
    EXPECT_EQ(obj->transform().localScale(), (Vec2{2, 2}));
    EXPECT_FALSE(tweens().isTweening(obj));

    // No elasticity: it never dips below rest.
    tweens().punchScale(obj, {0.5f, 0.5f}, 1, 10, 0);
    for (int i = 0; i < 60; ++i) {
        step(1);
        // The small allowance is for float rounding around the resting scale.
        EXPECT_GE(obj->transform().localScale().x, 2.0f - 1e-5f);
    }
    EXPECT_EQ(obj->transform().localScale(), (Vec2{2, 2}));
}

TEST_F(TweenTiming, EndlessYoyoPunchRestsAtEveryLegEnd) {
    auto* obj = make();
    tweens().punchScale(obj, {0.1f, 0.1f}, 1, 1, 1).setLoops(-1, LoopType::Yoyo);
    float hi = 1;
    for (int leg = 0; leg < 5; ++leg) {
        for (int i = 0; i < 60; ++i) {
            step(1);
            hi = std::max(hi, obj->transform().localScale().x);
        }
        // The scale is back at rest at the end of forward and backward legs alike, so the loop has
        // no jump at the turn.
        EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 0.01f) << "leg " << leg;
    }
    EXPECT_NEAR(hi, 1.1f, 0.01f);
    EXPECT_TRUE(tweens().isTweening(obj));
}

TEST_F(TweenTiming, AlphaAndColourOnAColorable) {
    auto* obj = make();
    auto* tint = obj->addComponent<tween_test::Tint>();
    tweens().alpha(obj, 0, 1).setEase(Ease::Linear);
    step(30);
    EXPECT_NEAR(tint->color().a, 0.5f, 0.01f);
    // Fading must leave the other colour parts as they were.
    EXPECT_EQ(tint->color().r, 1.0f);
    EXPECT_EQ(tint->color().g, 0.0f);
    step(30);
    EXPECT_EQ(tint->color(), (engine::Color{1, 0, 0, 0}));

    // Starts from the colour the fade left, red with zero alpha, so red falls and alpha rises, and
    // both are at 0.5 halfway.
    tweens().color(obj, {0, 0, 1, 1}, 0.5f).setEase(Ease::Linear);
    step(15);
    EXPECT_NEAR(tint->color().r, 0.5f, 0.01f);
    EXPECT_NEAR(tint->color().a, 0.5f, 0.01f);
    step(15);
    EXPECT_EQ(tint->color(), (engine::Color{0, 0, 1, 1}));

    // An explicit colourable on a child, keyed by the owner object.
    auto* child = world().createObject("label", obj);
    auto* label = child->addComponent<tween_test::Tint>();
    // The colour changes on the label, but the tween is filed under the object passed with it.
    // Queries for the child therefore do not find it.
    tweens().alpha(label, obj, 0.25f, 0.5f);
    EXPECT_TRUE(tweens().isTweening(obj));
    EXPECT_FALSE(tweens().isTweening(child));
    step(30);
    EXPECT_EQ(label->color().a, 0.25f);
}

}  // namespace
