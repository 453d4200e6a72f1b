// The house-ad pages of the shipped launch scene, headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "HouseAdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/GameAdController.h"
#include "orchestration/MenuAdPageHandler.h"
#include "orchestration/VideoController.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"

namespace {

// Each test starts from the shipped launch scene once the splash has gone, drives the two house-ad
// pages through VideoController and taps on named objects, and reads the outcome from the objects'
// active flags, the requested links and the state AdManager keeps of the menu ad. Link lists,
// delays and cached clips have to be in place before a page is opened. Waiting is done by running
// frames, so an ad's delay passes in engine time.
class HouseAdScene : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A returning player: no welcome page over the house ads.
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        loadScene("Launch");
        // The splash movie's canvas lies over everything for its 2 s and takes the taps.
        advanceSeconds(2.2);
    }
    // Any object of that name under the popup canvas, hidden ones too.
    engine::GameObject* object(std::string_view name) {
        // The world lookup is needed just for the canvas. What lies under it is reached through
        // the child lists, so an inactive page is found like an active one.
        engine::GameObject* canvas = engine().world().find("PopupCanvas");
        if (!canvas || name == "PopupCanvas") return canvas;
        return below(*canvas, name);
    }
    // Depth first: a child's name is tested before its subtree, and that subtree before the next
    // sibling, so the first match in this order wins when a name occurs twice. The parent itself
    // is not tested, which is why object() answers for the canvas on its own.
    static engine::GameObject* below(engine::GameObject& parent, std::string_view name) {
        for (engine::GameObject* child : parent.children()) {
            if (child->name() == name) return child;
            if (engine::GameObject* found = below(*child, name)) return found;
        }
        return nullptr;
    }

    houseads_test::HouseAdCache cache{"scene"};
};

TEST_F(HouseAdScene, BothPagesSitHiddenOnThePopupCanvasInFrontOfItsLastThree) {
    engine::GameObject* game = object("GameAdPage");
    engine::GameObject* menu = object("MenuAdPage");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_FALSE(menu->activeSelf());
    ASSERT_NE(game::VideoController::instance(), nullptr);
    // Calls made through the hook reach the same controller that the other tests call directly.
    EXPECT_EQ(game::AdManagerHooks::houseAds(), game::VideoController::instance());
    ASSERT_NE(game::GameAdController::instance(), nullptr);
    ASSERT_NE(game::MenuAdPageHandler::instance(), nullptr);
    const auto& children = object("PopupCanvas")->children();
    // The size is unsigned, so this check must come before n - 3, which would wrap to a huge index
    // on a canvas with fewer than three children. With exactly five, the shade is at index 2 and
    // the blocker at index 4.
    ASSERT_GE(children.size(), 5u);
    const std::size_t n = children.size();
    EXPECT_EQ(children[n - 3]->name(), "PopupShade");
    EXPECT_EQ(children[n - 1]->name(), "TouchBlocker");
    EXPECT_FALSE(game::AdManager::anyPopupOpen()) << "hidden pages are no open popup";
}

TEST_F(HouseAdScene, TheFullScreenVideoPlaysAndClosesOnlyAfterFiveSeconds) {
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->settings.GameAdsVideoLinkList = {"https://cdn.test/a.mp4"};
    manager->settings.GameAdsLinkToList = {"https://store.test/a"};
    // The lists count from 0 but the file name's key from 1: entry 0 of the links goes with key 1.
    // The clip is copied into the cache folder under that same name.
    game::Prefs::set(game::SavedKeys::gameVideoFileName(1), "a.MP4");
    std::filesystem::copy_file(houseads_test::sampleVideo(1), cache.folder() / "a.MP4");
    // After the launch, as ad turns come: the launch's loading overlay lies above the popups and
    // would take the taps, and the video holds game time, so the launch would not end under it.
    engine::Ref<engine::GameObject> loading = engine().world().find("LoadingOverlay");
    ASSERT_TRUE(loading);
    // The wait ends if the overlay is hidden or if its object is gone, so the reference is tested
    // before it is used.
    ASSERT_TRUE(advanceUntil([&] { return !loading || !loading->activeSelf(); }, 10));
    game::VideoController::instance()->showGameAd();
    step();
    ASSERT_TRUE(object("GameAdPage")->activeSelf());
    // The close button does nothing yet; the tap reaches it, not the video behind it.
    ASSERT_TRUE(tapObject("GameAdCloseBtn"));
    EXPECT_TRUE(object("GameAdPage")->activeSelf());
    EXPECT_TRUE(links.requested().empty());
    // 0.1 s more than the five seconds, so the close button is due whatever the frame rounding.
    advanceSeconds(5.1);
    ASSERT_TRUE(tapObject("GameAdVideoBtn"));
    // The tap on the video opens the link but leaves the page up; closing it takes the second tap.
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/a"});
    ASSERT_TRUE(tapObject("GameAdCloseBtn"));
    EXPECT_FALSE(object("GameAdPage")->activeSelf());
    EXPECT_FALSE(game::VideoController::instance()->player().isPrepared());
}

TEST_F(HouseAdScene, MenuAdShowsAfterItsDelayAndItsCloseSpringsInAfterTwoAndAHalfSeconds) {
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->menuAdDelay = 1;
    manager->settings.MenuAdLinkTo = {"https://store.test/m0", "https://store.test/m1"};
    // Index 1 instead of 0, so that a tap which took the first entry regardless would show up as
    // m0.
    manager->menuHouseAd().currentIndex = 1;
    auto picture = std::make_shared<game::RemotePicture>();
    picture->file = (engine::ContentPaths::bundled().root / "remote/pictures/menuad2.png").string();
    game::VideoController::instance()->openMenuAd(picture, 1);
    // The page counts as open from the call on, while its panel still waits out the delay.
    EXPECT_TRUE(manager->menuHouseAd().pageOpen);
    engine::GameObject* panel = object("MenuAdPanel");
    ASSERT_NE(panel, nullptr);
    step();
    EXPECT_FALSE(panel->activeInHierarchy()) << "waits menuAdDelay";
    advanceSeconds(1.0);
    ASSERT_TRUE(panel->activeInHierarchy());
    engine::GameObject* close = object("MenuAdCloseBtn");
    auto* image = object("MenuAdImg")->getComponent<engine::Image>();
    EXPECT_EQ(image->sprite, picture->file);
    const double shown = engine().clock().unscaledTime();
    // Scale 0 for 2.5 s, then 0.4 s of spring to full size; the picture fades in over the first 1 s.
    double full = -1;
    while (engine().clock().unscaledTime() - shown < 3.2) {
        const double t = engine().clock().unscaledTime() - shown;
        // Stops a frame short of 2.5 s, because the spring's first step may fall a frame to either
        // side of it.
        if (t < 2.5 - kFrame) {
            EXPECT_EQ(close->transform().localScale().x, 0.0f) << "at " << t;
        }
        if (t < 0.9) {
            EXPECT_LT(image->color().a, 1.0f) << "at " << t;
        }
        if (t > 2.55 && t < 2.85) {
            EXPECT_GT(close->transform().localScale().x, 0.0f) << "at " << t;
        }
        // A spring can pass through full size on its way, so scale 1 counts only once no tween
        // runs on the button. The first such time is kept; if there is none, full stays -1 and
        // fails the check after the loop.
        if (full < 0 && t > 2.5 && close->transform().localScale().x == 1.0f &&
            close->transform().localScale().y == 1.0f && !engine().tweens().isTweening(close))
            full = t;
        step();
    }
    EXPECT_NEAR(full, 2.5 + 0.4, 2 * kFrame) << "reaches full size 0.4 s after it starts";
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);

    ASSERT_TRUE(tapObject("MenuAdImg"));
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/m1"});
    EXPECT_FALSE(object("MenuAdPage")->activeSelf());
    EXPECT_FALSE(manager->menuHouseAd().pageOpen);
}

// The menu ad and the daily reward both open on the menu: the claim buttons wait for the ad to be
// closed, so the ad must lie over the popup where the player can close it.
TEST_F(HouseAdScene, AMenuAdOpenWithTheDailyRewardLiesOverItAndClosingItBringsTheClaim) {
    ASSERT_TRUE(game::AdManagerHooks::popups()->openDailyReward());
    game::VideoController::instance()->openMenuAd(nullptr, 0);
    // The wait has to cover the page's own delay and the 2.5 s for which the close button has no
    // size.
    ASSERT_TRUE(waitUntilTappable("MenuAdCloseBtn", 4)) << "the menu ad's close lies under the popup";
    ASSERT_TRUE(tapObject("MenuAdCloseBtn"));
    EXPECT_TRUE(waitUntilTappable("DailyClaimBtn1", 3.5)) << "the claim comes once the ad is closed";
}

TEST_F(HouseAdScene, MenuAdCloseHidesThePageBeforeItsDelayIsOver) {
    game::AdManager* manager = game::AdManager::instance();
    game::VideoController::instance()->openMenuAd(nullptr, 0);
    step();
    game::MenuAdPageHandler::instance()->Close();
    // Longer than the 1.2 s after which the next test finds the panel shown, so a show step still
    // pending would have run by now.
    advanceSeconds(1.5);
    EXPECT_FALSE(object("MenuAdPage")->activeSelf());
    EXPECT_FALSE(object("MenuAdPanel")->activeSelf()) << "the show step of the closed page never runs";
    EXPECT_FALSE(manager->menuHouseAd().pageOpen);
}

TEST_F(HouseAdScene, MenuAdSweptAwayWithThePopupsCountsAsClosed) {
    game::AdManager* manager = game::AdManager::instance();
    game::VideoController::instance()->openMenuAd(nullptr, 0);
    advanceSeconds(1.2);
    ASSERT_TRUE(object("MenuAdPanel")->activeInHierarchy());
    ASSERT_TRUE(manager->menuHouseAd().pageOpen);
    // A shown menu ad counts as an open popup, unlike the hidden pages of the first test.
    EXPECT_TRUE(game::AdManager::anyPopupOpen());
    game::AdManager::closeAllPopups();
    step();
    EXPECT_FALSE(object("MenuAdPage")->activeSelf());
    // The sweep must reset this flag too, though the page's own close button was never tapped.
    EXPECT_FALSE(manager->menuHouseAd().pageOpen);
}

TEST_F(HouseAdScene, TheMenuAdPictureIsInPlaceOnceTheOrchestratorHandsItOver) {
    game::AdManager* manager = game::AdManager::instance();
    EXPECT_FALSE(manager->menuHouseAd().pictureInPlace());
    auto picture = std::make_shared<game::RemotePicture>();
    picture->file = "/tmp/x.png";
    manager->setMenuAdImage(picture);
    EXPECT_TRUE(manager->menuHouseAd().pictureInPlace());
    // Compares pointers: the page handler holds the very picture handed to the manager, without
    // the page having been opened.
    EXPECT_EQ(game::MenuAdPageHandler::instance()->picture(), picture);
}

}  // namespace
