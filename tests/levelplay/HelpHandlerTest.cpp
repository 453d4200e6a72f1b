/*
 * Checks which hint is visible on which level, and when a hint counts as finished. A test stores
 * the level number, lets the manager build the level, waits 1.1 s for play to start and reads
 * which of the handler's objects is active. FinishHelp hides the hint and saves a flag numbered
 * one above its index, which keeps it hidden on later starts.
 */
#include <gtest/gtest.h>

#include "levelplay/GameManager.h"
#include "levelplay/HelpHandler.h"
#include "support/LevelPlayFixture.h"

namespace {

using game::HelpHandler;

class HelpHandlerTest : public testing_support::LevelPlayFixture {
  protected:
    // Index of the hint shown, -1 for none, -2 for more than one.
    int shownHint() const {
        int shown = -1;
        // Once the result is -2 it stays so, however many more hints are active.
        for (int i = 0; i < static_cast<int>(scene_.help->helps.size()); ++i)
            if (scene_.help->helps[std::size_t(i)]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    void startLevel(int level) {
        store().setInt("challangesDone", level);
        scene_.manager->InitLevel();
        advanceSeconds(1.1);
    }
};

TEST_F(HelpHandlerTest, EachHintBelongsToItsLevelAndShowsWhenPlayStarts) {
    struct Case {
        int level;
        int hint;
    };
    // No hint is finished along the way, so a level with -1 also proves that the hint before it
    // was put away.
    const Case cases[] = {{1, 0},  {2, 1},  {3, 2},   {4, -1}, {5, 3},
                          {6, -1}, {11, 4}, {20, -1}, {21, 5}, {22, -1}};
    makeScene(22);
    EXPECT_EQ(HelpHandler::instance(), scene_.help);
    EXPECT_EQ(shownHint(), -1);  // not before play starts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        startLevel(c.level);
        EXPECT_EQ(shownHint(), c.hint);
    }
}

TEST_F(HelpHandlerTest, TheFirstPinTapFinishesTheHintOncePerInstall) {
    // No level is stored, so play begins at level 1, with hint 0.
    makeScene(3);
    advanceSeconds(1.1);
    ASSERT_EQ(shownHint(), 0);

    HelpHandler::instance()->FinishHelp();  // any pin
    EXPECT_EQ(shownHint(), -1);
    EXPECT_EQ(store().getInt("help1", 0), 1);
    EXPECT_FALSE(store().hasKey("help2"));

    startLevel(1);  // replaying level 1
    EXPECT_EQ(shownHint(), -1);
    startLevel(2);  // the next hint is its own
    EXPECT_EQ(shownHint(), 1);
}

TEST_F(HelpHandlerTest, ATapOnALevelWithoutAHintSavesNothing) {
    store().setInt("challangesDone", 4);
    makeScene(4);
    advanceSeconds(1.1);
    HelpHandler::instance()->FinishHelp();
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(store().hasKey("help" + std::to_string(n))) << n;
}

TEST_F(HelpHandlerTest, AFlagOtherThanOneDoesNotCountAsFinished) {
    store().setInt("help1", 2);
    makeScene(1);
    advanceSeconds(1.1);
    EXPECT_EQ(shownHint(), 0);
}

TEST_F(HelpHandlerTest, MissingHintObjectsAreSkipped) {
    // Both slots exist but are empty, so index 0 is in range and still has nothing to show. Play
    // must start all the same.
    makeScene(1, [](game::GameManager& m) { m._helpHandler->helps.assign(2, {}); });
    advanceSeconds(1.1);
    HelpHandler::instance()->FinishHelp();
    EXPECT_FALSE(store().hasKey("help1"));
    EXPECT_TRUE(game::GameManager::gameActive);
}

}  // namespace
