/*
 * Checks what a page switch does besides showing the page: the music it starts or stops, the page
 * report it sends and whether it resets the continues. A table gives the expected result for each
 * scene and page index, and one parameterised test runs every row. It lets the controller's start
 * switch to page 0 finish, then installs the recorder and sets known music and continues, so that
 * what it observes comes from the switch under test. Two further tests cover indexes outside the
 * list, empty entries and running without sound or orchestrator.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ScreenTestSupport.h"
#include "feedback/SoundTable.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"

namespace screens_test {
namespace {

using game::PageType;
using Report = RecordingOrchestrator::Report;

// Both differ from the values seen when a test sets nothing, level 1 and best score 0, so a 0 in
// an expected report means that the page reports no best score.
constexpr int kLevel = 7;
constexpr int kBest = 42;

// What the music does after a switch: a clip and its loop flag, stopped, or left as it was.
struct Music {
    // `clip` and `loop` count for Plays alone; the other two kinds are checked without them.
    enum Kind { Unchanged, Stopped, Plays } kind = Unchanged;
    std::string clip;
    bool loop = false;
};
Music plays(const std::string& clip, bool loop) {
    return {Music::Plays, clip, loop};
}
const Music kUnchanged{};
const Music kStopped{Music::Stopped, "", false};

// One row of the table: the scene and index to switch to, and what must follow. An empty `reports`
// means that the switch must send none.
struct Case {
    const char* scene;
    int index;
    Music music;
    std::vector<Report> reports;
    bool continuesReset = false;
};

// Lets the test framework print a row as, for example, "Menu page 4" in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.scene << " page " << c.index;
}

class PostSwitchActionsTest : public ScreenFixture, public ::testing::WithParamInterface<Case> {};

// Before each switch the music is clip 2 looping, which no page of the table asks for, so a left
// alone music source is told apart from a restarted one.
TEST_P(PostSwitchActionsTest, SwitchRunsTheActionsOfItsIndexInItsScene) {
    const Case& c = GetParam();
    game::setActiveSceneName(std::string(c.scene));
    game::LevelProgress::currentLevel = kLevel;
    game::Prefs::set(game::SavedKeys::bestScore, kBest);

    game::SoundManager* sm = makeSoundManager();
    std::vector<engine::GameObject*> pages;
    // Seven pages cover indexes 0 to 6, so every row of the table has a real page to show.
    for (int i = 0; i < 7; ++i) pages.push_back(makePlainPage("Page" + std::to_string(i), false));
    game::UiHandler* handler =
        makeHandler(pages, [&](game::UiHandler& h) { h.pageSwitch.soundManager.reset(sm); });
    step(3);  // the start switch to page 0 is done
    // Created after the start switch, whose page 0 report would otherwise come first in the list.
    RecordingOrchestrator orchestrator;
    sm->PlayBgOf(game::SoundClips::kMusicLevelComplete, true, 0);
    // Set after the start switch too, since showing page 0 clears it; a non-zero value is needed
    // to see a reset.
    handler->fail.totalContinues = 3;

    handler->pageSwitch.show(c.index);
    // The page is shown and its actions run on a frame after the call, so the checks have to wait.
    step(2);

    EXPECT_TRUE(pages[std::size_t(c.index)]->activeSelf());
    EXPECT_EQ(orchestrator.reports, c.reports);
    EXPECT_EQ(handler->fail.totalContinues, c.continuesReset ? 0 : 3);
    const engine::AudioSource& music = *sm->musicSources.at(0);
    switch (c.music.kind) {
        case Music::Unchanged:
            EXPECT_EQ(musicClip(*sm), "music2.wav");
            EXPECT_TRUE(music.isPlaying());
            // The loop flag matters here: the level-complete row plays the same file without
            // looping, and that flag alone tells it from music left as it was.
            EXPECT_TRUE(music.loop());
            break;
        case Music::Stopped:
            EXPECT_FALSE(music.isPlaying());
            break;
        case Music::Plays:
            EXPECT_EQ(musicClip(*sm), c.music.clip);
            EXPECT_TRUE(music.isPlaying());
            EXPECT_EQ(music.loop(), c.music.loop);
            break;
    }
}

// The same index means different things in the two scenes: index 4 is silent in the level but
// starts music and reports in the menu. The Upgrade report also differs, with a best score of 0
// from the level and the saved one from the menu.
INSTANTIATE_TEST_SUITE_P(
    BothScenes, PostSwitchActionsTest,
    ::testing::Values(
        Case{"MainGame_New", 0, plays("level.ogg", true), {{PageType::InGame, kLevel, 0}}, true},
        Case{"MainGame_New", 1, plays("music1.wav", false), {{PageType::LF, kLevel, kBest}}},
        Case{"MainGame_New", 2, plays("music2.wav", false), {{PageType::LCPage, kLevel, kBest}}},
        Case{"MainGame_New", 3, kStopped, {{PageType::Upgrade, kLevel, 0}}},
        Case{"MainGame_New", 4, kUnchanged, {}}, Case{"MainGame_New", 5, kUnchanged, {}},
        Case{"MainGame_New", 6, kUnchanged, {}},
        // The level scene is any scene whose name contains the game scene's.
        Case{"MainGame_New_Tutorial", 0, plays("level.ogg", true), {{PageType::InGame, kLevel, 0}}, true},
        Case{"Menu", 0, plays("level.ogg", true), {{PageType::Menu, kLevel, 0}}, true},
        Case{"Menu", 1, plays("music1.wav", true), {}}, Case{"Menu", 2, kUnchanged, {}},
        Case{"Menu", 3, kUnchanged, {}},
        Case{"Menu", 4, plays("music1.wav", false), {{PageType::LvlSelection, kLevel, kBest}}},
        Case{"Menu", 5, kUnchanged, {{PageType::Upgrade, kLevel, kBest}}}, Case{"Menu", 6, kUnchanged, {}}));

class PageSwitchEdgesTest : public ScreenFixture {};

TEST_F(PageSwitchEdgesTest, IndexOutsideTheListHidesButRunsNothingAndAnEmptyEntryStillRunsItsActions) {
    game::setActiveSceneName(std::string("Menu"));
    engine::GameObject* shown = makePlainPage("Shown", false);
    game::UiHandler* handler = makeHandler({shown, nullptr, makePlainPage("Other", false)});
    step(3);
    ASSERT_TRUE(shown->activeSelf());
    RecordingOrchestrator orchestrator;
    handler->fail.totalContinues = 2;

    // The list has three entries, so 9 is past its end. The old page is still hidden and the index
    // is stored as given, but no report is sent.
    handler->pageSwitch.show(9);
    step(2);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(handler->pageSwitch.currentPageIndex, 9);
    EXPECT_TRUE(orchestrator.reports.empty());

    handler->pageSwitch.show(-1);
    step(2);
    EXPECT_TRUE(orchestrator.reports.empty());

    // Entry 0 emptied: nothing to show, but page 0's actions run.
    handler->pageSwitch.pages[0].reset();
    handler->pageSwitch.show(0);
    step(2);
    // Neither value is set in this test, so level 1 and best score 0 are the starting ones.
    EXPECT_EQ(orchestrator.reports, (std::vector<Report>{{PageType::Menu, 1, 0}}));
    EXPECT_EQ(handler->fail.totalContinues, 0);
}

TEST_F(PageSwitchEdgesTest, LevelCompletePageLogsSceneAndBestScoreAndRunsWithoutOrchestratorOrSound) {
    game::Prefs::set(game::SavedKeys::bestScore, 77);
    game::LevelProgress::currentLevel = 3;
    // No sound manager or orchestrator is created, so the page's music and report steps must cope
    // with both being absent. The empty middle entry keeps the level-complete page at index 2.
    game::UiHandler* handler = makeHandler({makePlainPage("P0", false), nullptr, makePlainPage("P2", false)});
    step(3);
    handler->pageSwitch.show(2);
    step(2);
    EXPECT_TRUE(log.has(game::LogText::pageShown("MainGame_New", 2)));
    EXPECT_TRUE(log.has(game::LogText::levelUnlocked(3, 77)));
    EXPECT_TRUE(handler->pageSwitch.pages[2]->activeSelf());
}

}  // namespace
}  // namespace screens_test
