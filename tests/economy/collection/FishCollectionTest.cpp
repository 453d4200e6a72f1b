// The fish collection page in the shipped scenes: ownership, revealed fish, buying, selecting, the
// carousel, and the bought fish playing in the level.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FishCollectionScene.h"
#include "economy/UpgradeHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/Fish.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "state/GameState.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/LogLines.h"
#include "wallet/StoreManager.h"

namespace {

using game::Prefs;
using game::UpgradeHandler;
namespace keys = game::SavedKeys;

// Opens the fish page in the menu or the level scene, works it by taps or direct handler calls,
// and checks the saves, the wallet, the static selected fish and the page against each other.
// Saves that shape the page are written before the scene loads. Choosing a tile only changes the
// preview; buy and select then act on the previewed fish. Buying leaves a delivery pending, which
// the next frame, closing the page or a scene change completes. The selected fish is static, so it
// carries over scene loads until it is reset or the game is relaunched.
constexpr int kMenuFishPage = 5;
// The same page has a different index in each scene's page switch, so an index only makes sense
// together with its scene.
constexpr int kLevelFishPage = 3;

// Keeps no handler: the reference openPage returns belongs to the loaded scene, so a test has to
// fetch it again after loading another.
class FishCollectionTest : public collection_test::FishCollectionScene {
  protected:
    // Opens the page through the page switch, as its buttons elsewhere do.
    UpgradeHandler& openPage(const std::string& scene, int page) {
        loadScene(scene);
        step();
        game::UiHandler::instance()->pageSwitch.show(page);
        step(2);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_NE(UpgradeHandler::instance(), nullptr);
        EXPECT_TRUE(UpgradeHandler::instance()->gameObject().activeInHierarchy());
        return *UpgradeHandler::instance();
    }
    UpgradeHandler& openMenuPage() { return openPage("Menu", kMenuFishPage); }

    engine::GameObject* tile(UpgradeHandler& h, int i) { return h.upgrades.at(std::size_t(i)).get(); }
    std::string tileSprite(UpgradeHandler& h, int i) {
        return tile(h, i)->findChild("Fish")->getComponent<engine::Image>()->sprite;
    }
    std::string tileLabel(UpgradeHandler& h, int i) {
        return tile(h, i)->findChild("FishPrice")->getComponent<engine::Text>()->text;
    }
    // Brings tile i to the middle of the strip with the arrows and taps it.
    void previewByTap(int i) {
        // Counts presses from the first tile, so the strip must not have been moved before: i = 2
        // presses twice. The wait afterwards lets the slide finish, or the tap could miss the
        // tile.
        for (int k = 0; k < i; ++k) ASSERT_TRUE(tapObject("FishNextBtn"));
        advanceSeconds(1.1);
        ASSERT_TRUE(tapObject("FishTile" + std::to_string(i)));
    }
    // Writes the save directly, then asks the store for the total so that it has seen the new
    // value before the page needs it.
    void setCoins(int coins) {
        Prefs::set(keys::totalCoins, coins);
        game::StoreManager::GetCoins();
    }
    // Ownership as saved, one entry per fish, whatever the page shows.
    std::vector<bool> saved() { return Prefs::get(keys::vehicleBought, UpgradeHandler::kTotalUpgrades); }
};

TEST_F(FishCollectionTest, AFreshInstallOwnsOnlyTheFirstFishAndShowsTheOthersLocked) {
    UpgradeHandler& h = openMenuPage();
    // One character per fish in index order, 1 for owned.
    EXPECT_EQ(Prefs::getString(keys::vehicleBought.name), "100000000");
    ASSERT_EQ(h.upgrades.size(), 9u);
    EXPECT_EQ(tileLabel(h, 0), "Select");
    EXPECT_NE(tileSprite(h, 0), h.lockFish);
    // A hidden fish still shows its price: only its picture is replaced by the lock.
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(tileSprite(h, i), h.lockFish) << "tile " << i;
        EXPECT_EQ(tileLabel(h, i), std::to_string(h.prices[std::size_t(i)])) << "tile " << i;
    }
    // The first fish is the one previewed and it is owned: select, not buy.
    EXPECT_EQ(previewShown(h), 0);
    EXPECT_TRUE(h.selectBtn->activeSelf());
}

TEST_F(FishCollectionTest, RevealedFishShowTheirOwnPicturesAndEachSpeciesIsDistinct) {
    // The value is the highest revealed index, not a count: 3 reveals tiles 0 to 3.
    Prefs::set(keys::fishesAvail, 3);
    UpgradeHandler& h = openMenuPage();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tileSprite(h, i) == h.lockFish, i > 3) << "tile " << i;
    std::set<std::string> pictures(h.fishImages.begin(), h.fishImages.end());
    EXPECT_EQ(pictures.size(), 9u);
    EXPECT_EQ(pictures.count(h.lockFish), 0u);
}

TEST_F(FishCollectionTest, ARevealedFishIsBoughtWithExactlyItsPriceAndPlays) {
    Prefs::set(keys::fishesAvail, 2);
    setCoins(2500);
    UpgradeHandler& h = openMenuPage();
    previewByTap(2);
    EXPECT_EQ(previewShown(h), 2);
    EXPECT_EQ(h.fishBuyPriceTxt->text, "2500");
    EXPECT_FALSE(h.selectBtn->activeSelf());

    ASSERT_TRUE(tapObject("FishBuyBtn"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 0);
    EXPECT_TRUE(saved()[2]);
    EXPECT_EQ(game::FishesHandler::selectedFish, 2);
    EXPECT_TRUE(h.selectBtn->activeSelf());
    EXPECT_TRUE(h.unlockEffect->activeSelf());
    // Bought once: the select button now selects, it does not charge again.
    setCoins(5000);
    ASSERT_TRUE(tapObject("FishSelectBtn"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 5000);
}

TEST_F(FishCollectionTest, AHiddenFishCannotBePreviewedNorBought) {
    Prefs::set(keys::fishesAvail, 2);
    // Plenty of coins, to rule out the price as the reason for the refusal.
    setCoins(100000);
    UpgradeHandler& h = openMenuPage();
    previewByTap(3);
    EXPECT_EQ(previewShown(h), 0);
    EXPECT_EQ(UpgradeHandler::selectUpgrade, 0);
    // Whatever the arrows did, the buy button works on the previewed fish.
    ASSERT_TRUE(tapObject("FishSelectBtn"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 100000);
    EXPECT_EQ(saved(), (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(game::FishesHandler::selectedFish, 0);
}

TEST_F(FishCollectionTest, OneCoinShortBuysNothing) {
    struct Case {
        int fish, coins;
        bool bought;
    };
    // Fish 1 costs 2000 and fish 4 costs 5000; each is tried one coin short and with the exact
    // price, and fish 4 also with an empty wallet.
    const Case cases[] = {
        {1, 1999, false}, {1, 2000, true}, {4, 4999, false}, {4, 5000, true}, {4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("fish " + std::to_string(c.fish) + " with " + std::to_string(c.coins));
        store.deleteAll();
        // The selected fish is static, not a save, so without this line it would carry over from
        // the case before.
        game::FishesHandler::selectedFish = 0;
        Prefs::set(keys::fishesAvail, 8);
        setCoins(c.coins);
        UpgradeHandler& h = openMenuPage();
        testing_support::LogLines log;
        h.SelectFish(tile(h, c.fish));
        // The argument is 0 for fish 1 and fish 4 alike: what is bought is the fish chosen by
        // SelectFish. The frame that follows completes the delivery.
        h.BuyChar(0);
        step();
        EXPECT_EQ(saved()[std::size_t(c.fish)], c.bought);
        EXPECT_EQ(game::StoreManager::GetCoins(), c.bought ? 0 : c.coins);
        EXPECT_EQ(game::FishesHandler::selectedFish, c.bought ? c.fish : 0);
        EXPECT_EQ(h.selectBtn->activeSelf(), c.bought);
        EXPECT_EQ(log.has(game::LogText::notEnoughCoins + std::string("0")), !c.bought);
    }
}

TEST_F(FishCollectionTest, SelectingAnOwnedFishCostsNothingAndMakesItPlay) {
    Prefs::set(keys::fishesAvail, 5);
    Prefs::set(keys::vehicleBought, {true, false, false, true});
    setCoins(7000);
    UpgradeHandler& h = openMenuPage();
    previewByTap(3);
    EXPECT_TRUE(h.selectBtn->activeSelf());
    ASSERT_TRUE(tapObject("FishSelectBtn"));
    EXPECT_EQ(game::FishesHandler::selectedFish, 3);
    EXPECT_EQ(game::StoreManager::GetCoins(), 7000);
    // Selecting must not leave a delivery pending, as buying does.
    EXPECT_FALSE(h.unlockPending());
}

TEST_F(FishCollectionTest, TheArrowsStopAtTheEndsOfTheStrip) {
    UpgradeHandler& h = openMenuPage();
    EXPECT_FALSE(h.prevBtn->interactable());
    EXPECT_TRUE(h.nextBtn->interactable());
    // Ten presses, more than there are fish: the strip stops at the last.
    for (int k = 0; k < 10; ++k) h.Next();
    // The arrows' state is read after a frame, not straight after the calls.
    step();
    EXPECT_EQ(h.carouselIndex(), 8);
    EXPECT_TRUE(h.prevBtn->interactable());
    EXPECT_FALSE(h.nextBtn->interactable());
    advanceSeconds(1.1);
    // Tiles are 700 apart and the strip moves left, so the ninth tile rests at -5600.
    EXPECT_NEAR(h.upgradeCamera->transform().localPosition().x, -700 * 8, 0.5);
    // A press on the dead arrow does nothing.
    EXPECT_FALSE(h.nextBtn->click());
    EXPECT_EQ(h.carouselIndex(), 8);

    for (int k = 0; k < 10; ++k) h.Prev();
    step();
    EXPECT_EQ(h.carouselIndex(), 0);
    EXPECT_FALSE(h.prevBtn->interactable());
    EXPECT_TRUE(h.nextBtn->interactable());
    advanceSeconds(1.1);
    EXPECT_NEAR(h.upgradeCamera->transform().localPosition().x, 0, 0.5);
}

TEST_F(FishCollectionTest, APurchaseIsDeliveredEvenWhenThePageClosesBeforeTheNextFrame) {
    Prefs::set(keys::fishesAvail, 1);
    setCoins(2000);
    UpgradeHandler& h = openMenuPage();
    h.SelectFish(tile(h, 1));
    h.BuyChar(0);
    h.BuyChar(0);  // a second press before the delivery pays nothing more
    EXPECT_TRUE(h.unlockPending());
    // No step comes between buying and hiding, so the hiding itself has to deliver the fish.
    h.gameObject().setActive(false);
    EXPECT_TRUE(saved()[1]);
    EXPECT_EQ(game::FishesHandler::selectedFish, 1);
    EXPECT_EQ(game::StoreManager::GetCoins(), 0);
}

TEST_F(FishCollectionTest, APurchaseIsDeliveredWhenTheSceneChangesBeforeTheNextFrame) {
    Prefs::set(keys::fishesAvail, 1);
    setCoins(2000);
    UpgradeHandler& h = openMenuPage();
    h.SelectFish(tile(h, 1));
    h.BuyChar(0);
    // Loading takes the page away with the delivery still pending; h must not be used after this.
    loadScene("MainGame_New");
    EXPECT_TRUE(saved()[1]);
    EXPECT_EQ(game::FishesHandler::selectedFish, 1);
    EXPECT_EQ(game::StoreManager::GetCoins(), 0);
}

TEST_F(FishCollectionTest, TheStoreButtonOpensTheStoreAndComesBackHere) {
    openMenuPage();
    ASSERT_TRUE(tapObject("FishStoreBtn"));
    auto* flow = game::UiHandler::instance();
    ASSERT_NE(flow, nullptr);
    // Remembered so that leaving the store can return to this page.
    EXPECT_EQ(flow->flow.pageBeforeStore, kMenuFishPage);
    EXPECT_EQ(flow->pageSwitch.currentPageIndex, 6);
    // The index changes at once, while the page object is checked only after two frames.
    step(2);
    EXPECT_TRUE(flow->pageSwitch.pages[6]->activeSelf());
}

TEST_F(FishCollectionTest, TheBackButtonOfTheMenuGoesToTheLevelMap) {
    openMenuPage();
    ASSERT_TRUE(tapObject("FishBackBtn"));
    step(2);
    auto* screens = game::UiHandler::instance();
    EXPECT_EQ(screens->pageSwitch.currentPageIndex, 4);
    EXPECT_TRUE(screens->pageSwitch.pages[4]->activeSelf());
    EXPECT_FALSE(screens->pageSwitch.pages[kMenuFishPage]->activeSelf());
}

TEST_F(FishCollectionTest, ThePreviewFishLooksHappyAndCloseMeFadesToBlack) {
    Prefs::set(keys::fishesAvail, 4);
    UpgradeHandler& h = openMenuPage();
    for (int i : {0, 4}) {
        // Fish 0 is previewed when the page opens, so only fish 4 needs selecting.
        if (i) h.SelectFish(tile(h, i));
        step();
        engine::GameObject* fish = h.fishPreview->children().at(std::size_t(i));
        EXPECT_TRUE(fish->getComponent<engine::Animator>()->getBool("Happy")) << "fish " << i;
        EXPECT_TRUE(fish->findChild("MouthHappy")->activeSelf()) << "fish " << i;
        EXPECT_FALSE(fish->findChild("MouthIdle")->activeSelf()) << "fish " << i;
    }
    EXPECT_FLOAT_EQ(h.blackScreen->color().a, 0);
    h.CloseMe();
    advanceSeconds(0.15);
    EXPECT_FLOAT_EQ(h.blackScreen->color().a, 1);
}

TEST_F(FishCollectionTest, OpenedOverThePausePageTheLevelStaysPausedAfterIt) {
    loadScene("MainGame_New");
    advanceSeconds(1.5);
    auto* screens = game::UiHandler::instance();
    ASSERT_NE(screens, nullptr);
    // The flag is set by hand in place of the pause page, and the fish page is toggled directly,
    // past the page switch. Closing has to restore the state found on opening: paused here,
    // running in the second half.
    game::LevelPlayState::isPause = true;
    screens->pageSwitch.pages[kLevelFishPage]->setActive(true);
    EXPECT_TRUE(game::LevelPlayState::isPause);
    screens->pageSwitch.pages[kLevelFishPage]->setActive(false);
    EXPECT_TRUE(game::LevelPlayState::isPause);

    game::LevelPlayState::isPause = false;
    screens->pageSwitch.pages[kLevelFishPage]->setActive(true);
    EXPECT_TRUE(game::LevelPlayState::isPause);
    screens->pageSwitch.pages[kLevelFishPage]->setActive(false);
    EXPECT_FALSE(game::LevelPlayState::isPause);
}

// The random button picks among the owned fish only, never the one already playing, so each press
// shows another fish; with a single owned fish there is nothing to pick and the button says so.
TEST_F(FishCollectionTest, TheRandomButtonPlaysAnotherOwnedFishAndNeverBuysOne) {
    struct Case {
        const char* owned;
        std::set<int> expected;
    };
    // The digits mark owned fish by index: 100101001 owns 0, 3, 5 and 8. With two owned fish the
    // button has to alternate between them.
    for (const Case& c : {Case{"100101001", {0, 3, 5, 8}}, Case{"100010000", {0, 4}}}) {
        SCOPED_TRACE(c.owned);
        Prefs::set(keys::fishesAvail, 8);
        game::Prefs::setString(keys::vehicleBought.name, c.owned);
        UpgradeHandler& h = openMenuPage();
        std::set<int> seen;
        // In the second case this is still the fish the first case ended on, because the choice is
        // static.
        int before = game::FishesHandler::selectedFish;
        // With four owned fish a press picks one of three others, so at even odds a given fish is
        // missed 30 times in a row with chance (2/3)^30, about 5 in a million.
        for (int k = 0; k < 30; ++k) {
            ASSERT_TRUE(tapObject("FishRandomBtn"));
            const int chosen = game::FishesHandler::selectedFish;
            ASSERT_EQ(c.expected.count(chosen), 1u) << "fish " << chosen << " is not owned";
            EXPECT_NE(chosen, before) << "a press shows another fish";
            EXPECT_EQ(previewShown(h), chosen);
            EXPECT_EQ(UpgradeHandler::selectUpgrade, chosen) << "the buttons follow the fish shown";
            EXPECT_TRUE(h.selectBtn->activeSelf());
            seen.insert(chosen);
            before = chosen;
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(Prefs::getString(keys::vehicleBought.name), c.owned) << "nothing is bought";
    }
}

TEST_F(FishCollectionTest, WithOnlyTheFirstFishOwnedTheRandomButtonCannotBePressed) {
    Prefs::set(keys::fishesAvail, 8);
    UpgradeHandler& h = openMenuPage();
    auto* random = engine().world().find("FishRandomBtn")->getComponent<engine::Button>();
    EXPECT_FALSE(random->interactable());
    // The tap is delivered although the button is off; the checks below show that it changed
    // nothing.
    ASSERT_TRUE(tapObject("FishRandomBtn"));
    EXPECT_EQ(game::FishesHandler::selectedFish, 0);
    EXPECT_EQ(previewShown(h), 0);

    // Buying a second fish gives it something to pick.
    setCoins(2000);
    previewByTap(1);
    ASSERT_TRUE(tapObject("FishBuyBtn"));
    step();
    EXPECT_TRUE(random->interactable());
    ASSERT_TRUE(tapObject("FishRandomBtn"));
    // Only fish 0 and 1 are owned and 1 is playing, so the pick must be 0.
    EXPECT_EQ(game::FishesHandler::selectedFish, 0) << "the other owned fish";
}

// In the level scene: the page pauses the level while it is open, the bought fish swims in the
// level at once and in the next level, and a restart keeps the ownership but plays fish 0 again.
TEST_F(FishCollectionTest, TheBoughtFishPlaysInTheLevelAndARestartPlaysTheFirstAgain) {
    Prefs::set(keys::fishesAvail, 2);
    // Fish 2 costs 2500, which leaves 100; that remainder is checked again after the restart to
    // show that the saves were kept.
    setCoins(2600);
    loadScene("MainGame_New");
    advanceSeconds(1.5);
    game::GameManager* gm = game::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->fish);
    // Fish 0 is the object named Fish, and fish 2 the one named Fish2.
    EXPECT_EQ(gm->fish->gameObject().name(), "Fish");
    EXPECT_FALSE(game::LevelPlayState::isPause);

    game::UiHandler::instance()->fishPages.ShowFishSelection();
    step(2);
    UpgradeHandler& h = *UpgradeHandler::instance();
    ASSERT_TRUE(h.gameObject().activeInHierarchy());
    EXPECT_TRUE(game::LevelPlayState::isPause);
    // The level scene has no store page.
    EXPECT_FALSE(h.storeBtn->activeSelf());
    previewByTap(2);
    ASSERT_TRUE(tapObject("FishBuyBtn"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 100);
    // Checked again because the purchase swaps the level's fish, so gm->fish must now refer to
    // another live object.
    ASSERT_TRUE(gm->fish);
    EXPECT_EQ(gm->fish->gameObject().name(), "Fish2");
    EXPECT_TRUE(gm->fish->gameObject().activeInHierarchy());
    EXPECT_FALSE(gm->fishDisplay->fishes[0]->activeSelf());

    ASSERT_TRUE(tapObject("FishBackBtn"));
    step(2);
    EXPECT_FALSE(h.gameObject().activeInHierarchy());
    EXPECT_FALSE(game::LevelPlayState::isPause);
    EXPECT_TRUE(game::LevelPlayState::gameActive);

    // The next level: a new display, the same choice.
    gm->InitLevel();
    step(2);
    ASSERT_TRUE(gm->fish);
    EXPECT_EQ(gm->fish->gameObject().name(), "Fish2");

    // A restart: the process's statics at their starting values, the saves kept.
    relaunch();
    loadScene("MainGame_New");
    advanceSeconds(1.5);
    // Fetched again, since the old pointer belonged to the scene before the restart.
    gm = game::GameManager::instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->fish);
    EXPECT_EQ(gm->fish->gameObject().name(), "Fish");
    EXPECT_EQ(game::StoreManager::GetCoins(), 100);
    game::UiHandler::instance()->pageSwitch.show(kLevelFishPage);
    step(2);
    UpgradeHandler& again = *UpgradeHandler::instance();
    EXPECT_NE(tileSprite(again, 2), again.lockFish);
    // Fish 2 is owned but not playing: the select button shows for it while fish 0 swims in the
    // level.
    again.SelectFish(tile(again, 2));
    EXPECT_TRUE(again.selectBtn->activeSelf());
    EXPECT_EQ(saved(), (std::vector<bool>{true, false, true, false, false, false, false, false, false}));
}

}  // namespace
