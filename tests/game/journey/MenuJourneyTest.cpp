// The menu as a returning player uses it between levels: the level map's replay of an earlier
// level, the store, the fish collection, the settings, the help and about pages.
#include "Journey.h"
#include "levelplay/FishesHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace journey {
namespace {

namespace keys = game::SavedKeys;
constexpr int kCompletePage = 2;
// The menu scene's pages.
constexpr int kMainMenu = 0, kHelp = 1, kAbout = 2, kSettings = 3, kLevelMap = 4, kFishes = 5, kStore = 6;

class MenuAndMap : public Journey {
  protected:
    bool winAndNext() {
        return winToCompletePage() && nextLevel() &&
               advanceUntil([&] { return screen().playing(); }, 3, "the next level in play");
    }
    bool onMenuPage(int page) {
        return advanceUntilPast([&] { return screen().scene == "Menu" && pageShown(page); }, 5,
                                "menu page " + std::to_string(page));
    }
};

TEST_F(MenuAndMap, ReplayFromTheMapStoreFishesAndSettings) {
    ASSERT_TRUE(firstLaunchToLevelOne());
    for (int level = 1; level <= 3; ++level) ASSERT_TRUE(winAndNext());
    ASSERT_EQ(screen().level, 4);
    ASSERT_EQ(screen().savedProgress, 4);

    // The menu, from the pause page; the menu house ad greets it and is closed by its button.
    ASSERT_TRUE(fromPausePage("MenuBtn"));
    ASSERT_TRUE(
        advanceUntil([&] { return screen().scene == "Menu" && pageShown(kMainMenu); }, 5, "the menu"));
    ASSERT_TRUE(tap("MenuAdCloseBtn", 6)) << "the menu house ad on the first visit of the menu";

    // The level map: the levels played and the next one are open, the rest locked; an earlier
    // level is replayed, and winning it again moves nothing on.
    ASSERT_TRUE(tap("MainMenuPage/PlayBtn"));
    ASSERT_TRUE(onMenuPage(kLevelMap));
    ASSERT_TRUE(advanceSeconds(1.5));  // the strip slides to the newest level
    for (int level = 1; level <= 4; ++level)
        EXPECT_TRUE(screen().canTap("Level" + std::to_string(level))) << "level " << level << " is open";
    EXPECT_FALSE(screen().canTap("Level5")) << "level 5 is locked";
    ASSERT_TRUE(tap("LevelMapPage/Level2"));
    ASSERT_TRUE(advanceUntil([&] { return screen().scene == "MainGame_New" && screen().playing(); }, 10,
                             "the level scene in play"));
    EXPECT_EQ(screen().level, 2) << "the map plays the level tapped";
    ASSERT_TRUE(playLevelScript("winScript"));
    ASSERT_TRUE(
        advanceUntilPast([&] { return pageShown(kCompletePage); }, 40, "the replayed level's complete page"));
    ASSERT_TRUE(advanceSeconds(7));
    EXPECT_EQ(screen().savedProgress, 4) << "a replay does not move the progress on";

    // Back to the menu (the complete page's next level, then its pause page's menu button).
    ASSERT_TRUE(nextLevel());
    ASSERT_TRUE(fromPausePage("MenuBtn"));
    ASSERT_TRUE(onMenuPage(kMainMenu));

    // The store: its packs, then back.
    ASSERT_TRUE(tap("MainMenuPage/StoreBtn"));
    ASSERT_TRUE(onMenuPage(kStore));
    ASSERT_TRUE(tap("StorePage/BackBtn"));
    ASSERT_TRUE(onMenuPage(kMainMenu));

    // The fish collection: with only the first fish owned the random fish button takes no tap; its
    // back leads to the level map.
    ASSERT_TRUE(tap("MainMenuPage/FishBtn"));
    ASSERT_TRUE(onMenuPage(kFishes));
    ASSERT_TRUE(advanceSeconds(1));
    EXPECT_FALSE(screen().canTap("FishRandomBtn"));
    EXPECT_EQ(game::FishesHandler::selectedFish, 0);
    ASSERT_TRUE(tap("FishCollectionPage/FishBackBtn"));
    ASSERT_TRUE(onMenuPage(kLevelMap));
    ASSERT_TRUE(tap("LevelMapPage/BackBtn"));
    ASSERT_TRUE(onMenuPage(kMainMenu));

    // The settings: vibration off is saved; close. Help and about, each closed again.
    const int vibration = game::Prefs::getInt(keys::vibration.name, 1);
    ASSERT_TRUE(tap("MainMenuPage/SettingsBtn"));
    ASSERT_TRUE(onMenuPage(kSettings));
    ASSERT_TRUE(tap("VibrationSwitch"));
    EXPECT_NE(game::Prefs::getInt(keys::vibration.name, 1), vibration) << "the vibration switch is saved";
    ASSERT_TRUE(tap("SettingsPage/CloseBtn"));
    ASSERT_TRUE(onMenuPage(kMainMenu));
    ASSERT_TRUE(tap("MainMenuPage/HelpBtn"));
    ASSERT_TRUE(onMenuPage(kHelp));
    ASSERT_TRUE(tap("HowToPlayPage/OkBtn"));
    ASSERT_TRUE(onMenuPage(kMainMenu));
    ASSERT_TRUE(tap("MainMenuPage/AboutBtn"));
    ASSERT_TRUE(onMenuPage(kAbout));
    ASSERT_TRUE(tap("AboutPage/BackBtn"));
    ASSERT_TRUE(onMenuPage(kMainMenu));
}

}  // namespace
}  // namespace journey
