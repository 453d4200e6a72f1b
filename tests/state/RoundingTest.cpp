/*
 * Checks rounding to the nearest int, with exact halves going to the even neighbour and results
 * that do not fit an int held at its limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "state/Rounding.h"

namespace {

TEST(Rounding, NearestWithHalvesToEven) {
    struct Case {
        double in;
        int out;
    };
    // For example, 51 * 1.5 is 76.5 and goes down to 76, while 53 * 1.5 is 79.5 and goes up to 80.
    const Case cases[] = {
        {51 * 1.5, 76}, {53 * 1.5, 80}, {50 * 1.5, 75}, {99 * 1.5, 148}, {0.5, 0},         {1.5, 2},
        {2.5, 2},       {-0.5, 0},      {-1.5, -2},     {-2.5, -2},      {2.49999, 2},     {2.50001, 3},
        {-2.6, -3},     {7.0, 7},       {0.0, 0},       {1e12, INT_MAX}, {-1e12, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(game::roundHalfEven(c.in), c.out) << c.in;
    EXPECT_EQ(game::roundHalfEven(NAN), 0);
    EXPECT_EQ(game::roundHalfEven(INFINITY), INT_MAX);
}

}  // namespace
