// The phone's back key on every page a player meets, each press doing what a player expects
// there: the exit prompt where there is no way back (and back again closes it), a page's own way
// back elsewhere (pause and resume, close a prompt or an ad, leave a page to the one before).
#include "Journey.h"

namespace journey {
namespace {

constexpr int kFailPage = 1;
constexpr int kCompletePage = 2;
constexpr int kPausePage = 4;
constexpr int kPreFailPage = 8;
// The menu scene's pages.
constexpr int kMainMenu = 0, kLevelMap = 4, kFishes = 5;

class BackKey : public Journey {
  protected:
    // Where the back key has no way back it asks whether to leave; back again stays.
    bool exitPromptAndBack(const std::string& where) {
        return back(
                   where, [&] { return exitPromptShown(); }, "the exit prompt") &&
               back(
                   "the exit prompt over " + where, [&] { return !exitPromptShown(); }, "close it");
    }
    bool onMenuPage(int page) {
        return advanceUntilPast(
            [&] { return screen().scene == "Menu" && pageShown(page) && screen().pages.size() == 1; }, 5,
            "menu page " + std::to_string(page));
    }
};

TEST_F(BackKey, InTheLevels) {
    ASSERT_TRUE(launch());
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("WelcomeAcceptBtn"); }, 8, "the welcome page"));
    ASSERT_TRUE(exitPromptAndBack("the welcome page"));
    EXPECT_TRUE(shown("WelcomePage")) << "the consent is still asked";
    ASSERT_TRUE(tap("WelcomeAcceptBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().scene == "Loading"; }, 5, "the loading bar"));
    ASSERT_TRUE(exitPromptAndBack("the loading bar"));

    // In play the back key pauses; on the pause page it resumes.
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 10, "level 1 in play"));
    ASSERT_TRUE(back(
        "level 1 in play", [&] { return pageShown(kPausePage) && screen().paused; }, "the pause page"));
    ASSERT_TRUE(back(
        "the pause page", [&] { return pageShown(0) && !screen().paused; }, "the level"));

    // Over the complete page come the menu house ad, then the more-games panel: back closes each.
    // The page itself has no way back: the exit prompt.
    ASSERT_TRUE(fromPausePage("RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 5, "level 1 again"));
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("MenuAdCloseBtn"); }, 6, "the menu house ad"));
    ASSERT_TRUE(back(
        "the menu house ad", [&] { return !shown("MenuAdPanel"); }, "close it"));
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("MGCloseBtn"); }, 6, "the more-games panel"));
    ASSERT_TRUE(back(
        "the more-games panel", [&] { return !shown("MoreGamesPanel"); }, "close it"));
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("NextBtn"); }, 8, "NEXT"));
    ASSERT_TRUE(exitPromptAndBack("the complete page"));

    // The fish collection of the level closes on back.
    ASSERT_TRUE(advanceSeconds(3));
    ASSERT_TRUE(tap("LevelCompletePage/NextBtn"));
    ASSERT_TRUE(
        advanceUntil([&] { return screen().level == 2 && screen().playing(); }, 3, "level 2 in play"));
    ASSERT_TRUE(tap("InGamePage/FishBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("FishBackBtn"); }, 3, "the fish collection"));
    ASSERT_TRUE(back(
        "the fish collection", [&] { return !shown("FishCollectionPage"); }, "close it"));

    // Level 2's win asks for a rating: back closes the prompt, and the complete page follows.
    ASSERT_TRUE(fromPausePage("RetryBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 5, "level 2 again"));
    ASSERT_TRUE(playLevelScript("winScript"));
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("RateLaterBtn"); }, 20, "the rate prompt"));
    ASSERT_TRUE(back(
        "the rate prompt", [&] { return !shown("RatePopup"); }, "close it"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(kCompletePage); }, 10, "level 2's complete page"));
    ASSERT_TRUE(nextLevel());

    // A loss: on the continue offer back declines it; on the fail page back leaves to the menu.
    ASSERT_TRUE(advanceUntil([&] { return screen().playing(); }, 5, "level 3 in play"));
    ASSERT_TRUE(loseLevel());
    if (pageShown(kPreFailPage)) {
        ASSERT_TRUE(
            advanceUntil([&] { return screen().canTap("NoThanksBtn"); }, 3, "the continue offer's buttons"));
        ASSERT_TRUE(back(
            "the continue offer", [&] { return pageShown(kFailPage); }, "the fail page"));
    }
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("RetryBtn"); }, 3, "the fail page's buttons"));
    ASSERT_TRUE(back(
        "the fail page", [&] { return screen().scene == "Menu"; }, "the menu"));
}

TEST_F(BackKey, InTheMenu) {
    ASSERT_TRUE(firstLaunchToLevelOne());
    ASSERT_TRUE(fromPausePage("MenuBtn"));
    // The menu house ad greets the menu; back closes it once its close button is up.
    ASSERT_TRUE(advanceUntil([&] { return screen().canTap("MenuAdCloseBtn"); }, 8, "the menu house ad"));
    ASSERT_TRUE(back(
        "the menu house ad", [&] { return !shown("MenuAdPanel"); }, "close it"));
    ASSERT_TRUE(onMenuPage(kMainMenu));
    ASSERT_TRUE(exitPromptAndBack("the main menu"));

    // Each page goes back to the main menu, the fish collection to the level map.
    struct Page {
        const char* opener;
        int page;
        int backTo;
    };
    for (const Page& p : {Page{"HelpBtn", 1, kMainMenu}, Page{"AboutBtn", 2, kMainMenu},
                          Page{"SettingsBtn", 3, kMainMenu}, Page{"PlayBtn", kLevelMap, kMainMenu},
                          Page{"StoreBtn", 6, kMainMenu}, Page{"FishBtn", kFishes, kLevelMap}}) {
        SCOPED_TRACE(p.opener);
        ASSERT_TRUE(tap(std::string("MainMenuPage/") + p.opener));
        ASSERT_TRUE(onMenuPage(p.page));
        ASSERT_TRUE(advanceSeconds(1));  // its entry
        ASSERT_TRUE(back(
            "menu page " + std::to_string(p.page), [&] { return pageShown(p.backTo) && !pageShown(p.page); },
            "menu page " + std::to_string(p.backTo)));
        if (p.backTo != kMainMenu) {
            ASSERT_TRUE(onMenuPage(p.backTo));
            ASSERT_TRUE(back(
                "menu page " + std::to_string(p.backTo), [&] { return pageShown(kMainMenu); },
                "the main menu"));
        }
        ASSERT_TRUE(onMenuPage(kMainMenu));
    }
}

}  // namespace
}  // namespace journey
