// The level map of the menu scene: open and locked buttons, labels, the strip position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "FlowTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/ScreenPages.h"
#include "services/LinkSettings.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace flow_test {
namespace {

using game::LevelSelectionHandler;

// Opens the menu scene directly on its map page and reads the buttons and the strip from the live
// LevelSelectionHandler. The reference from openMap() belongs to the loaded scene, so tests that
// loop over cases fetch it again after each set-up.
class LevelMapTest : public FlowSceneTest {
  protected:
    // The menu scene opened on its level map, with `saved` as the progress (nullopt: first launch).
    LevelSelectionHandler& openMap(std::optional<int> saved) {
        if (saved) game::Prefs::set(game::SavedKeys::challengesDone, *saved);
        // Has to be set before the scene loads, because the controller reads it on its first frame
        // to choose the page.
        game::ScreenState::StartPageIndex = game::ScreenPages::kLevelMapPage;
        loadScene("Menu");
        // The controller's first frame switches to the map, which starts on the frame after.
        step(3);
        // Throws instead of using ASSERT, which gtest allows only in functions returning void;
        // gtest reports the exception as a failure of the test.
        if (!LevelSelectionHandler::instance()) throw std::runtime_error("the level map did not open");
        return *LevelSelectionHandler::instance();
    }
    static float stripX(LevelSelectionHandler& map) { return map.levelSlider->anchoredPosition().x; }
    // Not the plain opposite of isLocked(): a button with a missing child, or with lock and ring
    // both showing, is neither open nor locked and fails whichever check is made.
    static bool isOpen(const engine::Button& b) {
        auto* lock = b.gameObject().findChild("lock");
        auto* select = b.gameObject().findChild("select");
        return b.interactable() && lock && !lock->activeSelf() && select && select->activeSelf();
    }
    static bool isLocked(const engine::Button& b) {
        auto* lock = b.gameObject().findChild("lock");
        auto* select = b.gameObject().findChild("select");
        return !b.interactable() && lock && lock->activeSelf() && select && !select->activeSelf();
    }
};

TEST_F(LevelMapTest, OpensLevelsUpToTheProgressAndMovesTheStripAfterOneSecond) {
    struct Case {
        std::optional<int> saved;
        int open;
        float x;
    };
    // The strip ends at 3244 - 384 * level: level 1 gives 2860, level 5 gives 1324, level 6 gives
    // 940 and level 9 gives -212. A first launch has nothing saved and counts as level 1.
    for (const Case c : {Case{std::nullopt, 1, 2860}, Case{5, 5, 1324}, Case{6, 6, 940}, Case{9, 9, -212}}) {
        SCOPED_TRACE(c.saved ? *c.saved : 0);
        TearDown();
        SetUp();
        LevelSelectionHandler& map = openMap(c.saved);
        ASSERT_NE(map.levelSlider.get(), nullptr);
        ASSERT_GE(map.lvlButtons.size(), 6u);
        EXPECT_EQ(game::LevelProgress::unlockedLevels, c.open);
        for (int i = 0; i < int(map.lvlButtons.size()); ++i) {
            SCOPED_TRACE(i + 1);
            ASSERT_NE(map.lvlButtons[std::size_t(i)].get(), nullptr);
            // `i` counts from zero, so with 5 open levels the buttons 0 to 4 are open and button 5
            // is the first locked one.
            if (i < c.open)
                EXPECT_TRUE(isOpen(*map.lvlButtons[std::size_t(i)]));
            else
                EXPECT_TRUE(isLocked(*map.lvlButtons[std::size_t(i)]));
        }
        const float before = stripX(map);
        advanceSeconds(0.9);
        EXPECT_FLOAT_EQ(stripX(map), before) << "the strip moves only after 1 s";
        // Brings the wait to 1.1 s, by which time the strip has to stand exactly at its target.
        advanceSeconds(0.2);
        EXPECT_FLOAT_EQ(stripX(map), c.x);
    }
}

TEST_F(LevelMapTest, LabelsNameEveryButtonInOrderWhateverItsState) {
    // Progress 2 gives a mix of open and locked buttons, so both kinds have their labels checked.
    LevelSelectionHandler& map = openMap(2);
    for (int i = 0; i < int(map.lvlButtons.size()); ++i) {
        auto* label = map.lvlButtons[std::size_t(i)]->gameObject().findChild("names/lName");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getComponent<engine::Text>()->text, "Level " + std::to_string(i + 1));
    }
}

TEST_F(LevelMapTest, TheNewestOpenLevelEndsUpInTheMiddleOfTheScreen) {
    // The page layout has to match the strip's 384-unit step and 3244 offset.
    for (int saved = 1; saved <= 6; ++saved) {
        SCOPED_TRACE(saved);
        TearDown();
        SetUp();
        LevelSelectionHandler& map = openMap(saved);
        advanceSeconds(1.1);
        step();
        // Level numbers start at 1 and the buttons at 0, hence the minus one here; the button at
        // `saved` is then the next level's.
        auto* rect =
            map.lvlButtons[std::size_t(saved - 1)]->gameObject().getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_NEAR(rect->canvasCenter().x, 540.0f, 1.0f);
        // When the last level is the newest there is no button after it to look at.
        if (saved < int(map.lvlButtons.size())) {
            auto* next =
                map.lvlButtons[std::size_t(saved)]->gameObject().getComponent<engine::RectTransform>();
            EXPECT_NEAR(next->canvasCenter().x, 540.0f + 384.0f, 1.0f)
                << "the next locked level shows beside it";
        }
    }
}

TEST_F(LevelMapTest, OnlyOpenButtonsTakeTaps) {
    openMap(2);
    // Waits out the strip's move at 1 s, so the buttons are standing still when they are tapped.
    advanceSeconds(1.1);
    // The tap itself succeeds, as it lands on the button; being locked shows only in that the
    // scene stays the same.
    ASSERT_TRUE(tapObject("Level3"));
    EXPECT_EQ(activeScene(), "Menu") << "a locked level does nothing";
    ASSERT_TRUE(tapObject("Level2"));
    step();
    EXPECT_EQ(activeScene(), "MainGame_New");
    EXPECT_EQ(game::LevelProgress::currentLevel, 2) << "the saved progress decides the level";
}

TEST_F(LevelMapTest, ADragScrollsTheStripWithinItsEndsAndPlaysNothing) {
    LevelSelectionHandler& map = openMap(5);
    advanceSeconds(1.1);
    const float start = stripX(map);
    // Level 5 stands in the middle of the screen now. The point is kept for every drag below, even
    // though other buttons will be under it once the strip has moved.
    const engine::Vec2 level5 =
        map.lvlButtons[4]->gameObject().getComponent<engine::RectTransform>()->canvasCenter();
    struct Case {
        float dx;
        int frames;
        float minMove, maxMove;  // how far the strip goes, the glide after the lift included
    };
    // A slow drag glides little; a flick glides on, though not far.
    for (const Case c : {Case{-384, 30, -384 * 1.5f, -384}, Case{384, 30, 384, 384 * 1.5f},
                         Case{-384, 6, -384 * 4, -384 * 1.5f}}) {
        SCOPED_TRACE(testing::Message() << c.dx << " in " << c.frames << " frames");
        // Read again for each case, because the strip stays where the previous drag left it.
        const float before = stripX(map);
        dragCanvas(level5, {level5.x + c.dx, level5.y}, c.frames);
        // Lets the glide after the lift run out before the strip is measured.
        advanceSeconds(1.5);
        EXPECT_EQ(activeScene(), "Menu") << "a drag is no tap";
        const float moved = stripX(map) - before;
        EXPECT_GE(moved, c.minMove - 1);
        EXPECT_LE(moved, c.maxMove + 1);
    }
    // Much longer than the way left, so the strip has to stop at its end. From level 5 that end is
    // four steps of 384 to the right: 1324 + 1536 = 2860, the place where level 1 is centred.
    dragCanvas(level5, {level5.x + 3000, level5.y}, 30);
    advanceSeconds(1.5);
    EXPECT_FLOAT_EQ(stripX(map), start + 384 * 4) << "level 1 is the left end";
    dragCanvas(level5, {level5.x - 30000, level5.y}, 30);
    advanceSeconds(1.5);
    // Where the strip stops on this side depends on how many levels there are, so the last
    // button's centre is checked instead of a strip position.
    auto* last = map.lvlButtons.back()->gameObject().getComponent<engine::RectTransform>();
    EXPECT_NEAR(last->canvasCenter().x, 540.0f, 1.0f) << "the last level is the right end";
}

TEST_F(LevelMapTest, ATapOnALockedLevelShakesItAndNothingElse) {
    LevelSelectionHandler& map = openMap(2);
    advanceSeconds(1.1);
    auto* locked = map.lvlButtons[2]->gameObject().getComponent<engine::RectTransform>();
    auto* open = map.lvlButtons[1]->gameObject().getComponent<engine::RectTransform>();
    // Compared again after the shake; an offset left over from it would let the button drift a
    // little with every tap.
    const engine::Vec2 rest = locked->anchoredPosition();
    const engine::Vec2 openRest = open->anchoredPosition();
    ASSERT_TRUE(tapObject("Level3"));
    float widest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // Keeps the largest sideways offset of the 12 frames, since a single frame could catch the
        // button passing through its resting place.
        widest = std::max(widest, std::abs(locked->anchoredPosition().x - rest.x));
        EXPECT_FLOAT_EQ(locked->anchoredPosition().y, rest.y);
        EXPECT_EQ(open->anchoredPosition(), openRest) << "only the tapped button shakes";
        step();
    }
    EXPECT_GT(widest, 5.0f) << "the locked button shakes";
    EXPECT_LT(widest, 40.0f) << "a small shake";
    advanceSeconds(1);
    EXPECT_EQ(locked->anchoredPosition(), rest) << "and comes back to its place";
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::challengesDone), 2);
    ASSERT_TRUE(tapObject("Level3"));
    // Three frames in, the second shake is still running, so the button has to be off its place.
    step(3);
    EXPECT_NE(locked->anchoredPosition(), rest) << "every tap shakes it again";
}

TEST_F(LevelMapTest, AdClickOpensTheHouseAdLinkOfItsIndex) {
    LevelSelectionHandler& map = openMap(1);
    map.adLinks = {"https://a.example/1", "https://a.example/2"};
    // The index counts from zero, so 1 opens the second link. 2 is one past the end of the two
    // entries and -1 lies before the start; both open nothing.
    map.AdClick(1);
    map.AdClick(2);
    map.AdClick(-1);
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://a.example/2"});
}

TEST_F(LevelMapTest, HouseAdLinksComeFromTheLinkSettings) {
    LevelSelectionHandler& map = openMap(1);
    EXPECT_EQ(map.adLinks, game::LinkSettings::get().houseAdLinks);
    ASSERT_TRUE(tapObject("MoreGamesBtn"));
    // Checked before the first entry is read below; the button opens the link at index 0.
    ASSERT_FALSE(map.adLinks.empty());
    EXPECT_EQ(links.opened(), std::vector<std::string>{map.adLinks[0]});
}

}  // namespace
}  // namespace flow_test
