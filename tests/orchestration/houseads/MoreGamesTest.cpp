/*
 * Checks the two ways of showing the publisher's other games: a panel that shows one of its tiles
 * at each opening, going round them by a saved index, and a single tile bound to a fixed entry.
 * Both read pictures and links from the orchestrator's settings, where the two lists run in
 * parallel, so entry i has picture i and link i. A test fills the settings, builds the panel or
 * the tile, then opens or activates it and looks at the sprite, the visible tiles and the links
 * requested.
 */
#include <gtest/gtest.h>

#include "HouseAdsTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "orchestration/MoreGamesHandler.h"
#include "orchestration/MoreGamesTile.h"
#include "orchestration/RemoteConfigHost.h"
#include "state/LogText.h"

namespace {

using houseads_test::HouseAdsFixture;
namespace keys = game::SavedKeys;

class MoreGamesTest : public HouseAdsFixture {
  protected:
    // The orchestrator with `n` more-games entries, every picture arrived.
    void withEntries(int n) {
        make();
        step();
        for (int i = 0; i < n; ++i) {
            // The pictures are objects made in place with a path, no download involved; a null
            // entry in this list stands for a picture that has not arrived.
            manager->settings.MgImgList.push_back(adm_test::picture("/tmp/mg" + std::to_string(i) + ".png"));
            manager->settings.MgLinkToList.push_back("https://store.test/mg" + std::to_string(i));
        }
        manager->settings.IsMoreGamesOn = 1;
    }

    // A panel with `n` tiles, each an image and a button.
    game::MoreGamesHandler* panel(int n) {
        world().beginBatch();
        engine::GameObject* root = world().createObject("MoreGamesPanel");
        auto* handler = root->addComponent<game::MoreGamesHandler>();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* tile = world().createObject("Tile" + std::to_string(i), root);
            tile->addComponent<engine::Image>();
            tile->addComponent<engine::Button>();
            // The handler's list is filled before the batch ends, so its tiles are known by the
            // first step. The panel is hidden after that step, and tests open it themselves.
            handler->MGList.emplace_back(tile);
        }
        world().endBatch();
        step();
        return handler;
    }

    // A single tile, built inactive; activate() runs its activation.
    game::MoreGamesTile* tile(game::MoreGamesTile::Games games) {
        world().beginBatch();
        tileObject = world().createObject("MoreGameTile");
        // Inactive from the start, so the image and the game number set below are in place when
        // the activation reads them.
        tileObject->setActive(false);
        tileImage = tileObject->addComponent<engine::Image>();
        tileButton = tileObject->addComponent<engine::Button>();
        auto* gamesTile = tileObject->addComponent<game::MoreGamesTile>();
        gamesTile->Gameimage.reset(tileImage);
        gamesTile->Advertisementgames = games;
        world().endBatch();
        return gamesTile;
    }
    void activate() {
        tileObject->setActive(true);
        step();
    }

    // Returns every visible tile rather than the first, so comparing it with a single index also
    // fails when two tiles show at once or none does.
    static std::vector<int> shownTiles(const game::MoreGamesHandler& h) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < h.MGList.size(); ++i)
            if (h.MGList[i]->activeSelf()) shown.push_back(int(i));
        return shown;
    }

    engine::GameObject* tileObject = nullptr;
    engine::Image* tileImage = nullptr;
    engine::Button* tileButton = nullptr;
};

TEST_F(MoreGamesTest, EachOpeningShowsTheTileAfterTheSavedOne) {
    struct Case {
        int saved;  // "LastShownMGIndex"; -1: unset
        int shown;
    };
    // The index after the saved one is shown, and 2 wraps to 0 with three tiles. Values outside
    // the list, such as 7 and -9, start the round at 0, as an unset index does.
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{7, 0}, Case{-9, 0}}) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        freshInstall();
        if (c.saved != -1) game::Prefs::set(keys::LastShownMGIndex, c.saved);
        withEntries(3);
        game::MoreGamesHandler* h = panel(3);
        EXPECT_FALSE(h->gameObject().activeSelf()) << "hidden when created";
        h->CreateMGList(3);
        h->Open();
        EXPECT_TRUE(h->gameObject().activeSelf());
        EXPECT_EQ(shownTiles(*h), std::vector<int>{c.shown});
        // The index saved is that of the tile now shown, not of the next one as with the small
        // videos.
        EXPECT_EQ(game::Prefs::get(keys::LastShownMGIndex), c.shown);
    }
}

TEST_F(MoreGamesTest, TilesTakeTheirPicturesAndOpenTheirLinks) {
    withEntries(3);
    game::MoreGamesHandler* h = panel(3);
    // Taken out before the list is built: the gap leaves its own tile without a picture, while the
    // tiles on both sides get theirs and the list still counts as created.
    manager->settings.MgImgList[1] = nullptr;  // not arrived
    h->CreateMGList(3);
    EXPECT_TRUE(h->IsCreatedMGList);
    EXPECT_EQ(h->MGList[0]->getComponent<engine::Image>()->sprite, "/tmp/mg0.png");
    EXPECT_EQ(h->MGList[1]->getComponent<engine::Image>()->sprite, "");
    EXPECT_EQ(h->MGList[2]->getComponent<engine::Image>()->sprite, "/tmp/mg2.png");
    // The click takes a position from 0, so 2 is the last of three entries and 3 is one past the
    // end.
    h->MGBtnClick(2);
    h->MGBtnClick(3);  // no such entry: nothing
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mg2"});
    h->Close();
    EXPECT_FALSE(h->gameObject().activeSelf());
}

TEST_F(MoreGamesTest, PanelStaysShutWithoutPicturesAndBuildsItsListWhenOpenedFirst) {
    withEntries(0);
    game::MoreGamesHandler* h = panel(2);
    h->Open();
    EXPECT_FALSE(h->gameObject().activeSelf());

    manager->settings.MgImgList = {adm_test::picture("/tmp/a.png"), adm_test::picture("/tmp/b.png")};
    // No CreateMGList call comes before this: opening builds the list itself. The first opening
    // shows tile 0, the second tile 1, the third tile 0 again.
    h->Open();
    h->Close();
    h->Open();
    EXPECT_EQ(shownTiles(*h), std::vector<int>{1});
    EXPECT_EQ(h->MGList[1]->getComponent<engine::Image>()->sprite, "/tmp/b.png");
    h->Close();
    h->Open();
    EXPECT_EQ(shownTiles(*h), std::vector<int>{0}) << "round again";

    // A picture that arrives later reaches its tile at the next opening.
    manager->settings.MgImgList.push_back(adm_test::picture("/tmp/c.png"));
    // The panel gets a third tile to match the third picture. The last opening showed tile 0, so
    // the next two show 1 and then 2, where a round of two would have gone back to 0.
    h->MGList.emplace_back(world().createObject("Tile2", &h->gameObject()));
    h->MGList.back()->addComponent<engine::Image>();
    h->Close();
    h->Open();
    EXPECT_EQ(h->MGList[2]->getComponent<engine::Image>()->sprite, "/tmp/c.png");
    EXPECT_EQ(shownTiles(*h), std::vector<int>{1});
    h->Close();
    h->Open();
    EXPECT_EQ(shownTiles(*h), std::vector<int>{2}) << "the new tile takes its turn in the round";
}

// The remote reader's picture chain ends with the host's CreateMGList: the orchestrator hands it on.
TEST_F(MoreGamesTest, ThePictureChainsListReachesThePanelThroughTheOrchestrator) {
    withEntries(2);
    game::MoreGamesHandler* h = panel(2);
    // The host that the remote reader calls is the orchestrator itself, so the call below takes
    // the same way as the end of the picture chain.
    ASSERT_EQ(game::RemoteConfigHost::instance(), manager);
    game::RemoteConfigHost::instance()->CreateMGList(2);
    EXPECT_EQ(h->MGList[0]->getComponent<engine::Image>()->sprite, "/tmp/mg0.png");
    EXPECT_EQ(h->MGList[1]->getComponent<engine::Image>()->sprite, "/tmp/mg1.png");
    EXPECT_FALSE(h->gameObject().activeSelf()) << "building the list does not open the panel";
    // Its openings go round the two tiles.
    std::vector<int> round;
    for (int i = 0; i < 3; ++i) {
        h->Open();
        for (int shown : shownTiles(*h)) round.push_back(shown);
        h->Close();
    }
    EXPECT_EQ(round, (std::vector<int>{0, 1, 0}));
}

TEST_F(MoreGamesTest, TheOrchestratorsLevelCompletePanelCallsOpenAndCloseIt) {
    withEntries(2);
    game::MoreGamesHandler* h = panel(2);
    // The panel is found through the hooks although it has hidden itself on creation, so being
    // inactive does not take it off them.
    ASSERT_EQ(game::AdManagerHooks::lcMoreGames(), h);
    manager->ShowLCMoreGames();
    EXPECT_TRUE(h->gameObject().activeSelf());
    EXPECT_EQ(shownTiles(*h), std::vector<int>{0});
    manager->forwards().hideLevelCompleteMoreGames();
    EXPECT_FALSE(h->gameObject().activeSelf());
}

// Game2 stands for entry 1, counted from 0, so the ready case shows "/tmp/mg1.png".
TEST_F(MoreGamesTest, SingleTileHidesWhenMoreGamesAreOffOrItsEntryIsMissing) {
    struct Case {
        const char* name;
        int on;
        int entries;
        bool pictureArrived;
        bool shown;
    };
    for (const Case& c : {Case{"more games off", 0, 3, true, false}, Case{"no entries", 1, 0, true, false},
                          Case{"picture not arrived", 1, 3, false, false}, Case{"ready", 1, 3, true, true}}) {
        SCOPED_TRACE(c.name);
        freshInstall();
        // A new log for each case, so a line written in an earlier case cannot satisfy the check
        // below.
        testing_support::LogLines log;
        withEntries(c.entries);
        // Set after withEntries(), which switches more games on.
        manager->settings.IsMoreGamesOn = c.on;
        // Entry 1 alone loses its picture. The others keep theirs, so the tile has to look at its
        // own entry and not at whether the list has pictures.
        if (!c.pictureArrived) manager->settings.MgImgList[1] = nullptr;
        tile(game::MoreGamesTile::Games::Game2);
        activate();
        EXPECT_EQ(tileObject->activeSelf(), c.shown);
        if (!c.pictureArrived) {
            EXPECT_TRUE(log.has(game::LogText::moreGameImageNotLoaded));
        }
        if (c.shown) {
            EXPECT_EQ(tileImage->sprite, "/tmp/mg1.png");
        }
    }
}

// Game4 asks for entry 3 of a list of two. The tile falls back to entry 0 for both picture and
// link, so the tap leads to the game that is pictured.
TEST_F(MoreGamesTest, SingleTileBeyondTheListShowsTheFirstEntry) {
    withEntries(2);
    tile(game::MoreGamesTile::Games::Game4);
    activate();
    ASSERT_TRUE(tileObject->activeSelf());
    EXPECT_EQ(tileImage->sprite, "/tmp/mg0.png");
    tileButton->invokeClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mg0"});
}

// A tile activated again and again still opens one link per tap.
TEST_F(MoreGamesTest, OneTapOpensOneLinkWhateverTheActivations) {
    withEntries(3);
    tile(game::MoreGamesTile::Games::Game3);
    // Four rounds on and off, then a fifth activation: a listener added each time without removing
    // the last would open five links on one tap.
    for (int i = 0; i < 4; ++i) {
        activate();
        tileObject->setActive(false);
        step();
    }
    activate();
    tileButton->invokeClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mg2"});
    EXPECT_EQ(tileButton->listenerCount(), 1u);
}

// Seven links are more than the five that the tile accepts without complaint. The excess is logged
// and the tile goes on: Game5, the fifth entry, still has its link at position 4.
TEST_F(MoreGamesTest, MoreThanFiveLinksAreReportedAndTheTileStillWorks) {
    testing_support::LogLines log;
    withEntries(7);
    auto* gamesTile = tile(game::MoreGamesTile::Games::Game5);
    activate();
    ASSERT_TRUE(tileObject->activeSelf());
    EXPECT_TRUE(log.contains(game::LogText::internalAdError));
    EXPECT_EQ(gamesTile->Gamenavigationlinks[4], "https://store.test/mg4");
    tileButton->invokeClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mg4"});
}

}  // namespace
