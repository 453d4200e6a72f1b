// The phone's back key on every page a new player meets: each press changes what is shown (the
// exit prompt comes) and a second press takes the player back to where they were.
#include "journey/Journey.h"

namespace journey {
namespace {

constexpr int kFailPage = 1;
constexpr int kCompletePage = 2;
constexpr int kPausePage = 4;
constexpr int kPreFailPage = 8;
constexpr int kMenuPages[] = {0, 1, 2, 3, 4, 5, 6};

class BackKey : public Journey {};

TEST_F(BackKey, OnEveryPage) {
    ASSERT_TRUE(launch());
    ASSERT_TRUE(advanceUntil([&] { return shown("WelcomePage") && screen().canTap("WelcomeAcceptBtn"); }, 8,
                             "the welcome page"));
    ASSERT_TRUE(backAndBackAgain("the welcome page"));
    ASSERT_TRUE(tap("WelcomeAcceptBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().scene == "Loading"; }, 5, "the loading bar"));
    ASSERT_TRUE(advanceSeconds(1));
    ASSERT_TRUE(backAndBackAgain("the loading bar", false));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 10, "level 1 in play"));
    ASSERT_TRUE(backAndBackAgain("level 1 in play"));

    // The pause page, then the level is left to the fail page through a loss.
    ASSERT_TRUE(tap("InGamePage/PauseBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(kPausePage); }, 2, "the pause page"));
    ASSERT_TRUE(backAndBackAgain("the pause page"));
    ASSERT_TRUE(tap("PausePage/RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 5, "level 1 again"));
    ASSERT_TRUE(loseLevel());
    if (pageShown(kPreFailPage)) {
        ASSERT_TRUE(advanceSeconds(0.5));
        ASSERT_TRUE(backAndBackAgain("the continue offer", false));
        ASSERT_TRUE(advanceUntil([&] { return pageShown(kFailPage); }, 9, "the fail page"));
    }
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("RetryBtn"); }, 3, "the fail page's buttons"));
    ASSERT_TRUE(backAndBackAgain("the fail page"));

    // The complete page, then the fish collection from the next level's display.
    ASSERT_TRUE(tap("LevelFailPage/RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 5, "level 1 again"));
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(advanceUntilPast([&] { return screen().canTap("NextBtn"); }, 8, "NEXT"));
    ASSERT_TRUE(backAndBackAgain("the complete page"));
    ASSERT_TRUE(nextLevel());
    ASSERT_TRUE(tap("InGamePage/FishBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("FishBackBtn"); }, 3, "the fish collection"));
    ASSERT_TRUE(backAndBackAgain("the fish collection of the level"));
    ASSERT_TRUE(tap("FishCollectionPage/FishBackBtn"));

    // Every page of the menu.
    ASSERT_TRUE(fromPausePage("MenuBtn"));
    ASSERT_TRUE(advanceUntilPast([&] { return screen().scene == "Menu" && screen().canTap("PlayBtn"); }, 10,
                                 "the main menu"));
    const char* const openers[] = {nullptr,   "HelpBtn", "AboutBtn", "SettingsBtn",
                                   "PlayBtn", "FishBtn", "StoreBtn"};
    const char* const closers[] = {nullptr,
                                   "HowToPlayPage/OkBtn",
                                   "AboutPage/BackBtn",
                                   "SettingsPage/CloseBtn",
                                   "LevelMapPage/BackBtn",
                                   "FishCollectionPage/FishBackBtn",
                                   "StorePage/BackBtn"};
    for (int page : kMenuPages) {
        SCOPED_TRACE("menu page " + std::to_string(page));
        if (page > 0) {
            ASSERT_TRUE(tap(std::string("MainMenuPage/") + openers[page]));
        }
        ASSERT_TRUE(advanceUntilPast([&] { return pageShown(page) && screen().pages.size() == 1; }, 3,
                                     "menu page " + std::to_string(page)));
        ASSERT_TRUE(advanceSeconds(1.5));  // its entry and any slide
        ASSERT_TRUE(backAndBackAgain("menu page " + std::to_string(page)));
        if (page > 0) {
            ASSERT_TRUE(tap(closers[page]));
            // The fish collection's back leads to the level map, whose back leads home.
            if (page == 5) {
                ASSERT_TRUE(tap("LevelMapPage/BackBtn"));
            }
        }
    }
}

}  // namespace
}  // namespace journey
