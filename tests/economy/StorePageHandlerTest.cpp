/*
 * Tests how the store page draws attention to one offer. Some time after the page opens,
 * StorePageHandler picks a random tile and puts a ScaleTween on it; opening the page again stops
 * that pulse and starts the wait anew. The tests build a hidden page, open and close it through
 * its active flag and move time forward by hand. They then read the live tweens, the tile scales
 * and pulsingIndex, which is -1 while no tile is chosen. The remaining tests cover the random draw
 * and the lookup of the page instance.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "economy/StorePageHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "levelplay/ScaleTween.h"
#include "support/EngineFixture.h"

namespace economy_test {
namespace {

using game::ScaleTween;
using game::StorePageHandler;

// A hidden store page with n tiles, as a scene load leaves it.
class StorePageHandlerTest : public testing_support::EngineFixture {
  protected:
    // Overwrites the page member, so open and close act on the page made last. Tests with two
    // pages rely on this.
    StorePageHandler* makePage(int tiles) {
        world().beginBatch();
        page = world().createObject("StorePage");
        // Hidden before the handler is added, so the test's own open is the first opening the
        // handler sees.
        page->setActive(false);
        auto* handler = page->addComponent<StorePageHandler>();
        for (int i = 0; i < tiles; ++i)
            handler->items.emplace_back(world().createObject("Tile" + std::to_string(i), page));
        world().endBatch();
        return handler;
    }
    void open() { page->setActive(true); }
    void close() { page->setActive(false); }

    // Tiles with a live pulse.
    std::vector<int> pulsing(const StorePageHandler& handler) const {
        // A tile with two live tweens is listed twice, so a size of 1 rules out both a second tile
        // and a doubled pulse on one tile.
        std::vector<int> out;
        for (std::size_t i = 0; i < handler.items.size(); ++i)
            for (ScaleTween* t : handler.items[i]->getComponents<ScaleTween>())
                if (!t->isDestroyed()) out.push_back(int(i));
        return out;
    }
    // The default -1 matches no index, so all tiles are checked. x and y must be exactly 1; z is
    // not looked at.
    bool atRest(const StorePageHandler& handler, int except = -1) const {
        for (std::size_t i = 0; i < handler.items.size(); ++i) {
            if (int(i) == except) continue;
            const auto s = handler.items[i]->transform().localScale();
            if (s.x != 1 || s.y != 1) return false;
        }
        return true;
    }

    engine::GameObject* page = nullptr;
};

TEST_F(StorePageHandlerTest, OneTilePulsesTwoSecondsAfterEachOpening) {
    StorePageHandler* store = makePage(4);
    open();
    // With a delay of 2 s this stops at 1.9 s, and the next advance reaches 2.1 s, so the pulse
    // must start between the two.
    advanceSeconds(StorePageHandler::kPulseDelay - 0.1);
    EXPECT_TRUE(pulsing(*store).empty()) << "nothing pulses before 2 s";
    advanceSeconds(0.2);
    const auto first = pulsing(*store);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(store->pulsingIndex(), first[0]);
    advanceSeconds(0.5);
    const auto scale = store->items[std::size_t(first[0])]->transform().localScale();
    EXPECT_GT(scale.x, 1.05f) << "the chosen tile grows";
    EXPECT_TRUE(atRest(*store, first[0]));

    // Open again in the middle of the pulse, twice in a row within one frame.
    close();
    open();
    close();
    open();
    EXPECT_TRUE(atRest(*store)) << "every tile back at scale 1 the moment the page opens";
    EXPECT_EQ(store->pulsingIndex(), -1);
    step();
    EXPECT_TRUE(pulsing(*store).empty());
    // The tween system must have dropped its run on the tile too, or it would go on changing the
    // scale that was just put back to 1.
    EXPECT_FALSE(engine().tweens().isTweening(store->items[std::size_t(first[0])].get()));
    // Far enough past the delay for waits left over from the earlier openings to show up as extra
    // pulses.
    advanceSeconds(StorePageHandler::kPulseDelay + 0.5);
    const auto second = pulsing(*store);
    ASSERT_EQ(second.size(), 1u) << "a single pulse, however often the page opened";
    EXPECT_TRUE(atRest(*store, second[0]));
}

TEST_F(StorePageHandlerTest, ClosedBeforeTwoSecondsNothingPulses) {
    StorePageHandler* store = makePage(3);
    open();
    advanceSeconds(1.0);
    close();
    // 4 s after opening in all, well past the delay, so closing must have called off the wait.
    advanceSeconds(3.0);
    EXPECT_TRUE(pulsing(*store).empty());
}

TEST_F(StorePageHandlerTest, EveryTileCanBeChosenAndTheSeedReplaysTheChoices) {
    auto picks = [&](StorePageHandler& store) {
        std::vector<int> out;
        // Calls the pick directly, without waiting for the delay. If four tiles have equal odds,
        // the chance that a given one is missed in 40 draws is about 1 in 100,000.
        for (int i = 0; i < 40; ++i) {
            store.RandomItemLoop();
            out.push_back(store.pulsingIndex());
        }
        return out;
    };
    StorePageHandler* store = makePage(4);
    const auto run = picks(*store);
    EXPECT_EQ(std::set<int>(run.begin(), run.end()), (std::set<int>{0, 1, 2, 3}));

    EXPECT_NE(picks(*store), run) << "each pick is drawn anew";
    // The first run can match only if the fixture's engine also started from seed 42 and nothing
    // else drew a number before it.
    engine().random().seed(42);
    EXPECT_EQ(picks(*store), run) << "the engine's seed replays the picks";
}

TEST_F(StorePageHandlerTest, NoTilesOrAMissingTileMeansNoPulse) {
    StorePageHandler* empty = makePage(0);
    open();
    advanceSeconds(2.5);
    EXPECT_EQ(empty->pulsingIndex(), -1);

    StorePageHandler* one = makePage(1);
    // The items list still has its one entry, but the tile behind it is gone once the step has
    // run. A pick must cope with that and leave the index at -1.
    world().destroy(one->items[0].get());
    step();
    open();
    advanceSeconds(2.5);
    EXPECT_EQ(one->pulsingIndex(), -1);
}

TEST_F(StorePageHandlerTest, InstanceFindsTheHiddenPageOnceAndForgetsItWhenGone) {
    EXPECT_EQ(StorePageHandler::instance(), nullptr);
    StorePageHandler* store = makePage(2);
    EXPECT_EQ(StorePageHandler::instance(), store) << "found while hidden";
    // A second page exists from here on, so the next check shows that the first one found is kept.
    StorePageHandler* later = makePage(2);
    EXPECT_EQ(StorePageHandler::instance(), store) << "remembered";
    world().destroy(&store->gameObject());
    step();
    // With the first page destroyed, the lookup must run again and find the remaining one, not
    // return the old pointer.
    EXPECT_EQ(StorePageHandler::instance(), later);
}

}  // namespace
}  // namespace economy_test
