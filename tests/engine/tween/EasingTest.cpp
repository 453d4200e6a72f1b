/*
 * Pins down the easing curves as pure functions of time: exact ends, known values in between, the
 * symmetry between in, out and in-out forms, and which curves may leave 0..1 or turn back. Name
 * parsing is checked too, including the round trip through easeName. No test here needs a display
 * or shares state with another; most loop over lists of curves and use SCOPED_TRACE to say which
 * one failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::ease;

std::string nameOf(Ease e) {
    return std::string(engine::easeName(e));
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : engine::allEases()) {
        SCOPED_TRACE(nameOf(e));
        // Compared exactly, not nearly, so that a finished ease lands on its target without a
        // rounding remainder.
        EXPECT_EQ(ease(e, 0.0f), 0.0f);
        EXPECT_EQ(ease(e, 1.0f), 1.0f);
        // Times outside 0..1 clamp instead of running off the curve.
        EXPECT_EQ(ease(e, -0.5f), 0.0f);
        EXPECT_EQ(ease(e, 1.5f), 1.0f);
        // NaN compares false with everything and can slip through a plain clamp, so it has its own
        // expected result: the start.
        EXPECT_EQ(ease(e, std::nanf("")), 0.0f);
        // Just inside the ends the curve is near them, so the exact ends are no jump (circ is the
        // steepest there).
        EXPECT_NEAR(ease(e, 1e-4f), 0.0f, 0.02f);
        // The margin is tight for the circular curve: OutCirc at 0.0001 is already about 0.014.
        EXPECT_NEAR(ease(e, 1 - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease e;
        float t, expected;
    };
    const float d = 2.75f;
    // The expected values come from the formulas by hand. InExpo at 0.5 is 2 to the -5, or 1/32.
    // OutElastic at 0.1 is 1 + 0.5 x sin(30 degrees) = 1.25. OutBounce touches 1 at 1/2.75 and
    // 2/2.75, and halfway to the first touch its parabola has reached a quarter; InBounce is the
    // mirror image and touches 0.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InSine, 1 / 3.0f, 1 - std::cos(3.14159265f / 6)},
        {Ease::InExpo, 0.5f, 1 / 32.0f},
        {Ease::OutExpo, 0.5f, 1 - 1 / 32.0f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutBounce, 1 / d, 1.0f},
        {Ease::OutBounce, 2 / d, 1.0f},
        {Ease::OutBounce, 0.5f / d, 0.25f},
        {Ease::InBounce, 1 - 1 / d, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.e) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, InOutCurvesPassHalfwayAtHalfTime) {
    // Half time is where the two halves meet, so a wrong value here would show as a jump.
    // InOutBack belongs in this list above all, as the joining test below leaves it out.
    for (Ease e :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(nameOf(e));
        EXPECT_NEAR(ease(e, 0.5f), 0.5f, 1e-5f);
    }
}

// Out is In played backwards: out(t) = 1 - in(1 - t); in-out is in over the first half, out after.
TEST(Easing, OutMirrorsInAndInOutJoinsThem) {
    // The order in each row matters, as the loop reads it by index: in, out, in-out.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(nameOf(f[0]));
        for (int i = 1; i < 20; ++i) {
            const float t = float(i) / 20.0f;
            EXPECT_NEAR(ease(f[1], t), 1 - ease(f[0], 1 - t), 1e-4f) << "t=" << t;
            // Each half runs its curve at double speed and half height. For the quad row, t = 0.25
            // gives in(0.5) / 2 = 0.125 and t = 0.75 gives 0.5 + out(0.5) / 2 = 0.875.
            const float joined = t < 0.5f ? ease(f[0], 2 * t) / 2 : 0.5f + ease(f[1], 2 * t - 1) / 2;
            if (f[0] != Ease::InElastic) {  // in-out elastic has its own, longer period
                EXPECT_NEAR(ease(f[2], t), joined, 1e-4f) << "t=" << t;
            }
        }
    }
    // The back curves are held only to the mirror rule, so they stay out of the table, where the
    // joined form would be checked as well.
    for (int i = 1; i < 20; ++i) {
        const float t = float(i) / 20.0f;
        EXPECT_NEAR(ease(Ease::OutBack, t), 1 - ease(Ease::InBack, 1 - t), 1e-4f);
    }
}

TEST(Easing, PlainCurvesNeverTurnBack) {
    for (Ease e :
         {Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,   Ease::OutQuad,
          Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,  Ease::OutQuart,
          Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,   Ease::OutExpo,
          Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::OutBounce}) {
        SCOPED_TRACE(nameOf(e));
        float last = 0;
        for (int i = 0; i <= 200; ++i) {
            const float v = ease(e, float(i) / 200.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            // OutBounce falls back between its touches, so it is held to the range but not to
            // rising. The small slack for the others allows for float rounding.
            if (e != Ease::OutBounce) {
                ASSERT_GE(v, last - 1e-6f) << "at " << float(i) / 200.0f;
            }
            last = v;
        }
    }
}

TEST(Easing, OvershootingCurvesLeaveTheRangeAndSpringSettles) {
    auto extremes = [](Ease e) {
        // Starting from 0 and 1 means a curve that stays in range returns exactly {0, 1}; anything
        // beyond is overshoot.
        float lo = 0, hi = 1;
        for (int i = 0; i <= 1000; ++i) {
            const float v = ease(e, float(i) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.1f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.1f);
    const auto spring = extremes(Ease::Spring);
    EXPECT_GT(spring.second, 1.05f);
    EXPECT_LT(spring.second, 1.3f);
    // As lo starts at 0, this holds only if the spring never dips below its start.
    EXPECT_GE(spring.first, 0.0f);
    // It overshoots early and then swings ever closer to 1.
    EXPECT_GT(ease(Ease::Spring, 0.5f), 1.0f);
    EXPECT_NEAR(ease(Ease::Spring, 0.95f), 1.0f, 0.02f);
}

TEST(Easing, ParsesNamesInTheUsualSpellings) {
    // Case, spaces, hyphens and underscores make no difference, and a leading "ease" may be left
    // out: "EASE_IN_OUT_QUAD" and "InOutQuad" name the same curve.
    const std::pair<const char*, Ease> good[] = {
        {"Linear", Ease::Linear},         {"linear", Ease::Linear},
        {"OutBack", Ease::OutBack},       {"easeOutBack", Ease::OutBack},
        {"out-back", Ease::OutBack},      {"EASE_IN_OUT_QUAD", Ease::InOutQuad},
        {"easeInBounce", Ease::InBounce}, {"in out cubic", Ease::InOutCubic},
        {"Spring", Ease::Spring},         {"easeSpring", Ease::Spring},
    };
    for (const auto& [name, e] : good) {
        SCOPED_TRACE(name);
        // Stops the test on an empty result, which the next line would otherwise dereference.
        ASSERT_TRUE(engine::parseEase(name).has_value());
        EXPECT_EQ(*engine::parseEase(name), e);
    }
    // Rejected are names with nothing left once separators or "ease" are taken away, a direction
    // without a curve ("In"), and a valid name with anything extra after it.
    for (const char* bad : {"", "ease", "Wobble", "OutBackX", "In", "--", "OutBack2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::parseEase(bad).has_value());
    }
    // Each name the engine itself gives out must parse back to the same curve, so a newly added
    // ease is covered once allEases lists it.
    for (Ease e : engine::allEases()) EXPECT_EQ(engine::parseEase(engine::easeName(e)), e) << nameOf(e);
}

}  // namespace
