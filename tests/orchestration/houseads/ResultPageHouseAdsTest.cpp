// The house ads of the level-complete page where a player meets them: the more-games panel beside
// the page's buttons, the next tile in turn at each visit, and the menu house-ad picture; both gone
// as soon as the next level plays, and never over the level or the pause page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/MoreGamesHandler.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "support/AdJourney.h"
#include "support/AdManagerTestSupport.h"

namespace {

namespace keys = game::SavedKeys;

// Plays the launched game up to a won level and checks which house ads are on show there, what a
// tap on them opens, and that they are gone once the next level is in play. A launch callback
// fills in the ad settings; the helpers then read the live panel, its tiles and the buttons around
// it. The saved last-shown index ties the visits together: the panel tests set it before the
// launch, and an opening moves it on by one, wrapping after the last tile.
class ResultPageHouseAds : public adtest::AdJourney {
  protected:
    static std::string picturePath(int k) {
        return (engine::ContentPaths::bundled().root / "remote" / "pictures" /
                ("menuad" + std::to_string(k) + ".png"))
            .string();
    }
    // The remote documents list three more games, their pictures arrived.
    void launchWithThreeGames() {
        launch([](game::AdManagerSettings& s) {
            for (int k = 1; k <= 3; ++k) {
                // Picture and link are appended in the same pass because they share an index. k
                // starts at 1 and the tiles at 0, so tile 2 has the picture of k = 3 and the link
                // ending in mg3.
                s.MgImgList.push_back(adm_test::picture(picturePath(k)));
                s.MgLinkToList.push_back("https://store.test/mg" + std::to_string(k));
            }
            s.IsMoreGamesOn = 1;
        });
        ASSERT_NE(game::MoreGamesHandler::instance(), nullptr);
    }
    // False when there is no handler as well as when the panel or a parent of it is off, so it can
    // be polled at any time. The two helpers below dereference the handler, so callers wait for
    // this one first.
    bool panelShown() {
        auto* panel = game::MoreGamesHandler::instance();
        return panel && panel->gameObject().activeInHierarchy();
    }
    // Returns the indexes of all tiles switched on, skipping empty slots; comparing the whole list
    // also proves that no second tile is on.
    std::vector<int> shownTiles() {
        std::vector<int> shown;
        const auto& tiles = game::MoreGamesHandler::instance()->MGList;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] && tiles[i]->activeSelf()) shown.push_back(int(i));
        return shown;
    }
    // Every button of the shown pages takes its tap at its centre: nothing lies over it.
    void expectNoButtonCovered() {
        for (auto* button : engine().world().findObjectsOfType<engine::Button>()) {
            engine::GameObject& o = button->gameObject();
            // The panel's own buttons are left out, since the question is whether it covers those
            // of the page.
            if (!o.activeInHierarchy() || o.isDescendantOf(&game::MoreGamesHandler::instance()->gameObject()))
                continue;
            const auto centre = runtime().ui().objectCentre(o.name());
            // The centre is looked up by name, so when the name finds another object the point may
            // not belong to this button, and it is skipped.
            if (!centre || engine().world().find(o.name()) != &o) continue;
            EXPECT_EQ(runtime().ui().buttonAt(*centre), button) << o.name() << " is covered";
        }
    }
};

TEST_F(ResultPageHouseAds, ShowsOnTheLevelCompletePageAndGoesWhenTheNextLevelPlays) {
    // With 1 saved, the opening must show tile 2 and save 2.
    game::Prefs::set(keys::LastShownMGIndex, 1);
    launchWithThreeGames();
    EXPECT_FALSE(panelShown()) << "not over the level in play";

    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(advanceUntil([&] { return panelShown(); }, 3)) << "on the level-complete page";
    EXPECT_EQ(shownTiles(), std::vector<int>{2}) << "the tile after the saved one";
    EXPECT_EQ(game::MoreGamesHandler::instance()->MGList[2]->getComponent<engine::Image>()->sprite,
              picturePath(3));
    EXPECT_EQ(game::Prefs::get(keys::LastShownMGIndex), 2);
    ASSERT_TRUE(waitUntilTappable("NextBtn"));
    advanceSeconds(1);
    expectNoButtonCovered();
    ASSERT_TRUE(tapObject("MGTile2"));
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mg3"});

    ASSERT_TRUE(next());
    EXPECT_FALSE(panelShown()) << "gone as the next level comes";
    // Another opening would have moved the index from 2 round to 0.
    EXPECT_EQ(game::Prefs::get(keys::LastShownMGIndex), 2) << "next is no second opening";
    ASSERT_TRUE(advanceUntil([] { return game::LevelPlayState::gameActive; }, 3));
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(tapLevelObject("PinDrain"));
    EXPECT_TRUE(pin("PinDrain")->pinTriggered) << "the pin takes the tap, no store page opens";
    // Still only the link from the tile tap; the count is checked again after the pause.
    EXPECT_EQ(links.requested().size(), 1u);

    ASSERT_TRUE(tapWhenReady("PauseBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(game::ScreenPages::kPausePage); }, 2));
    EXPECT_FALSE(panelShown()) << "not over the pause page";
    ASSERT_TRUE(tapWhenReady("ResumeBtn"));
    EXPECT_TRUE(advanceUntil([&] { return pageShown(0); }, 2));
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(links.requested().size(), 1u);
}

TEST_F(ResultPageHouseAds, EachVisitOfThePageShowsTheNextTileAndItsCloseButtonKeepsItShut) {
    // 2 is the last of three tiles, so the next one is 0, and the visit after that shows 1.
    game::Prefs::set(keys::LastShownMGIndex, 2);
    launchWithThreeGames();
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(advanceUntil([&] { return panelShown(); }, 3));
    EXPECT_EQ(shownTiles(), std::vector<int>{0}) << "round again after the last tile";
    ASSERT_TRUE(tapWhenReady("MGCloseBtn"));
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(next());
    advanceSeconds(0.5);
    EXPECT_FALSE(panelShown()) << "closed on the page, it stays closed";
    EXPECT_EQ(game::Prefs::get(keys::LastShownMGIndex), 0);

    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(advanceUntil([&] { return panelShown(); }, 3));
    EXPECT_EQ(shownTiles(), std::vector<int>{1});
}

TEST_F(ResultPageHouseAds, ThePagesPictureAdDueAfterItsDelayDoesNotFollowIntoTheNextLevel) {
    // The remote settings: the menu house-ad picture on the level-complete page.
    launch([](game::AdManagerSettings& s) {
        s.MenuAdInPages = {1, 0, 0, 1, 0};
        s.MenuAdTextures = {adm_test::picture(picturePath(2))};
        s.MenuAdLinkTo = {"https://store.test/m0"};
        // The list holds a single picture, so 0 is its only valid index.
        game::AdManager::instance()->menuHouseAd().currentIndex = 0;
    });
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(next()) << "before the picture's delay is over";
    // Gives a picture still pending from the page time to turn up over the level.
    advanceSeconds(2);
    ASSERT_TRUE(game::LevelPlayState::gameActive);
    EXPECT_FALSE(shown("MenuAdPage")) << "not over the next level";
    ASSERT_TRUE(tapLevelObject("PinDrain"));
    EXPECT_TRUE(pin("PinDrain")->pinTriggered);
    EXPECT_TRUE(links.requested().empty());
}

}  // namespace
