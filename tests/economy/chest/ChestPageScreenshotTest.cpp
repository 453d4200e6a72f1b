// The chest page drawn headless: the chests, keys and buttons are on screen, and an opened chest
// looks different from a closed one.
#include <gtest/gtest.h>

#include <cstdint>

#include "economy/ChestHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::colourDistance;
using testing_support::Picture;

class ChestPageScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    ChestPageScreenshot() : DisplaySceneFixture("MainGame_New") {}
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frames(2);
        handler = runtime->engine().world().findObjectOfType<game::ChestHandler>(true);
        ASSERT_NE(handler, nullptr);
        handler->gameObject().setActive(true);
        frames(30);
    }

    game::ChestHandler* handler = nullptr;
};

TEST_F(ChestPageScreenshot, ClosedChestsKeysAndTitleAreDrawnAndAnOpenedChestShowsItsCoins) {
    const Picture before = shoot("chest-closed");
    ASSERT_FALSE(before.empty());
    for (const char* name : {"Chest1", "Chest5", "Chest9", "ChestKey2", "ChestTitle", "ChestHint"}) {
        const engine::Vec2 at = centreOf(name);
        EXPECT_GE(before.coloursAround(at.x, at.y, 40), 4u) << name << " looks empty";
    }
    // Chest wood is warm: red above blue.
    const engine::Vec2 woodAt = centreOf("Chest5") + engine::Vec2{-70, 20};
    const std::uint32_t wood = before.atCanvas(woodAt.x, woodAt.y);
    EXPECT_GT(testing_support::red(wood), testing_support::blue(wood) + 60) << std::hex << wood;

    const engine::Vec2 tap = centreOf("Chest5");
    tapCanvas(tap);
    frames(40);
    const Picture after = shoot("chest-opened");
    ASSERT_FALSE(after.empty());
    // The lid is gone: above the chest's middle the open chest shows its dark inside and coins.
    int changed = 0;
    for (float dx = -90; dx <= 90; dx += 15) {
        const engine::Vec2 p = tap + engine::Vec2{dx, -60};
        changed += colourDistance(before.atCanvas(p.x, p.y), after.atCanvas(p.x, p.y)) > 60;
    }
    EXPECT_GE(changed, 4) << "the opened chest is drawn like the closed one";
    const engine::Vec2 prize = centreOf("ChestRewardText");
    EXPECT_GE(after.coloursAround(prize.x, prize.y, 40), 3u) << "no prize text";
}

}  // namespace
