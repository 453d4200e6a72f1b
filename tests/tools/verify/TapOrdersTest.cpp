// The candidates of a level's search: every order of its tappables, shortest first and then in the
// map's order, each played as timed taps and linked to its order without the last tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verify/Candidates.h"

namespace {

using Orders = std::vector<std::vector<std::size_t>>;

TEST(TapOrders, ShortestFirstThenInTheMapsOrderUpToTheLimit) {
    struct Case {
        std::size_t count, limit;
        Orders orders;
    };
    const Orders allOfThree = {{0},       {1},       {2},       {0, 1},    {0, 2},
                               {1, 0},    {1, 2},    {2, 0},    {2, 1},    {0, 1, 2},
                               {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const std::vector<Case> cases = {
        {0, 400, {}},
        {1, 400, {{0}}},
        {2, 400, {{0}, {1}, {0, 1}, {1, 0}}},
        {3, 400, allOfThree},
        {3, 5, {{0}, {1}, {2}, {0, 1}, {0, 2}}},
        {3, 1, {{0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " tappables, limit " << c.limit);
        EXPECT_EQ(verify::tapOrders(c.count, c.limit), c.orders);
    }
    // Five tappables have 325 orders; a limit keeps the shortest, 25 of them up to two taps long.
    const Orders five = verify::tapOrders(5, 400);
    EXPECT_EQ(five.size(), 5u + 20u + 60u + 120u + 120u);
    EXPECT_EQ(verify::tapOrders(5, 26).back(), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(TapOrders, EachOrderIsTimedTapsLinkedToItsShorterOrder) {
    const std::vector<std::string> names = {"Lever", "PinTank", "PinDrain"};
    verify::SearchLimits limits;
    limits.spacing = 1.5;
    limits.settle = 15;
    limits.maxSeconds = 18;
    const std::size_t first = 2;  // after the two scripts
    std::string error;
    const auto made = verify::tapCandidates(names, first, limits, error);
    ASSERT_TRUE(made) << error;
    const auto& candidates = *made;
    ASSERT_EQ(candidates.size(), 15u);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const verify::Candidate& c = candidates[i];
        SCOPED_TRACE(verify::describe(c, names, limits.spacing));
        EXPECT_EQ(c.kind, verify::CandidateKind::taps);
        if (c.order.size() == 1) {
            EXPECT_EQ(c.parent, -1);
        } else {
            ASSERT_GE(c.parent, long(first));
            ASSERT_LT(std::size_t(c.parent), i + first);
            const auto& shorter = candidates[std::size_t(c.parent) - first].order;
            EXPECT_EQ(shorter, std::vector<std::size_t>(c.order.begin(), c.order.end() - 1));
        }
    }
    // Taps every 1.5 s from 1.3 s; a play runs 15 s past its last tap, 18 s at most.
    const verify::Candidate& single = candidates[0];
    EXPECT_EQ(verify::describe(single, names, limits.spacing), "Lever@1.3");
    EXPECT_DOUBLE_EQ(single.maxSeconds, 16.3);
    const verify::Candidate& last = candidates.back();
    EXPECT_EQ(verify::describe(last, names, limits.spacing), "PinDrain@1.3,PinTank@2.8,Lever@4.3");
    EXPECT_DOUBLE_EQ(last.maxSeconds, 18);
    EXPECT_EQ(last.script, *app::LevelPlayer::tapsToScript("PinDrain@1.3,PinTank@2.8,Lever@4.3", error));
    EXPECT_EQ(verify::describe(candidates[3], names, 0.5), "Lever@1.3,PinTank@1.8");
}

}  // namespace
