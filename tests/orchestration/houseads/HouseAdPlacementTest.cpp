// The house-ad views where the shipped scenes place them: the small video and a more-games tile on
// the main menu, the more-games panel on the level-complete page (MoreGamesPanelTest plays it).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "HouseAdsTestSupport.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "orchestration/AdManager.h"
#include "orchestration/MiniVideoAdController.h"
#include "orchestration/MoreGamesHandler.h"
#include "orchestration/MoreGamesTile.h"
#include "orchestration/VideoController.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/CurlHttpClient.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "services/Network.h"
#include "services/TestAdOverlay.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"

namespace {

namespace keys = game::SavedKeys;

class HouseAdPlacement : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The app's client without a network: file: reaches the bundled sample documents.
        if (sampleDocuments)
            documents.emplace([this](app::Services& s) {
                s.http = &disk;
                s.reachability = &reachable;
            });
        game::Prefs::set(keys::IsGotWelcomeGift, true);  // a returning player: no welcome page
        loadScene("Launch");
        // Past the splash movie and the launch wait: the loading overlay (over every scene) hides
        // once the loading scene is in, as before a player can reach any menu.
        engine::Ref<engine::GameObject> overlay = engine().world().find("LoadingOverlay");
        ASSERT_TRUE(overlay);
        for (int i = 0; i < 900 && overlay && overlay->activeSelf(); ++i) step();
        ASSERT_FALSE(overlay && overlay->activeSelf());
        ASSERT_EQ(activeScene(), "Loading");
        manager = game::AdManager::instance();
        ASSERT_NE(manager, nullptr);
    }
    // Over what the shipped documents gave: three more-games entries with their pictures and one
    // ready small video, as the remote reader leaves them.
    void withTestEntries() {
        auto& s = manager->settings;
        s.MgImgList.clear();
        s.MgLinkToList.clear();
        for (int k = 1; k <= 3; ++k) {
            s.MgImgList.push_back(adm_test::picture(picturePath(k)));
            s.MgLinkToList.push_back("https://store.test/mg" + std::to_string(k));
        }
        s.IsMoreGamesOn = 1;
        s.MiniGameAdsLinkToList = {"https://store.test/mini"};
        s.MiniGameAdsDownloadedIndexList = {0};
        game::Prefs::set(keys::miniGameVideoFileName(1), std::string("mini.MP4"));
        std::filesystem::copy_file(houseads_test::sampleVideo(2), cache.folder() / "mini.MP4");
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        documents.reset();
    }
    static std::string picturePath(int k) {
        return (engine::ContentPaths::bundled().root / "remote" / "pictures" /
                ("menuad" + std::to_string(k) + ".png"))
            .string();
    }
    // Opens a scene as a command does, then lets its first frames run.
    void open(const std::string& scene) {
        runtime().scenes().loadScene(scene);
        step(3);
        ASSERT_EQ(activeScene(), scene);
    }
    engine::GameObject* find(std::string_view name) { return engine().world().find(name); }

    static platform::CurlHttpClient::Options fileOnly() {
        platform::CurlHttpClient::Options o;
        o.fileRoot = engine::ContentPaths::bundled().root / "remote";
        o.offline = true;
        return o;
    }

    bool sampleDocuments = false;  // else no network at all: the documents' defaults
    platform::CurlHttpClient disk{fileOnly()};
    platform::FakeNetworkReachability reachable{true};
    game::AdManager* manager = nullptr;
    houseads_test::HouseAdCache cache{"placed"};
    std::optional<app::InstalledServices> documents;
};

TEST_F(HouseAdPlacement, TheMenuPagesPlayTheSmallVideoAndShowMoreGamesTilesEachOpeningItsLink) {
    withTestEntries();
    open("Menu");
    auto* mini = engine().world().findObjectOfType<game::MiniVideoAdController>();
    auto* tile = engine().world().findObjectOfType<game::MoreGamesTile>();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(mini->gameObject().activeInHierarchy());
    EXPECT_TRUE(mini->player().isPlaying());
    EXPECT_EQ(mini->player().path(), cache.folder() / "mini.MP4");
    EXPECT_EQ(game::Prefs::get(keys::MiniGameAdIndex), 1);
    ASSERT_TRUE(tile->gameObject().activeInHierarchy());
    EXPECT_EQ(tile->Gameimage->sprite, picturePath(1));

    ASSERT_TRUE(tapObject("MiniVideoTile"));
    ASSERT_TRUE(tapObject("MoreGameTile"));
    EXPECT_EQ(links.requested(),
              (std::vector<std::string>{"https://store.test/mini", "https://store.test/mg1"}));

    // The level map's tile shows the second entry.
    auto* ui = engine().world().findObjectOfType<game::UiHandler>();
    ASSERT_NE(ui, nullptr);
    ui->pageSwitch.show(game::ScreenPages::kLevelMapPage);
    step(3);
    engine::GameObject* mapTile = find("LevelMapMoreGameTile");
    ASSERT_NE(mapTile, nullptr);
    EXPECT_EQ(mapTile->getComponent<game::MoreGamesTile>()->Gameimage->sprite, picturePath(2));
    ASSERT_TRUE(tapObject("LevelMapMoreGameTile"));
    EXPECT_EQ(links.requested().back(), "https://store.test/mg2");

    // "moregames" 0: every tile hides itself at its next activation, the small video still plays.
    manager->settings.IsMoreGamesOn = 0;
    open("Menu");
    ui = engine().world().findObjectOfType<game::UiHandler>();
    ASSERT_NE(ui, nullptr);
    ui->pageSwitch.show(game::ScreenPages::kLevelMapPage);
    step(3);
    ui->pageSwitch.show(0);
    step(3);
    const auto tiles = engine().world().findObjectsOfType<game::MoreGamesTile>(true);
    ASSERT_EQ(tiles.size(), 2u);
    for (auto* t : tiles) EXPECT_FALSE(t->gameObject().activeSelf());
    mini = engine().world().findObjectOfType<game::MiniVideoAdController>();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->player().isPlaying());
}

TEST_F(HouseAdPlacement, TheSmallVideoWaitsUnderAFullScreenAd) {
    withTestEntries();
    open("Menu");
    auto* mini = engine().world().findObjectOfType<game::MiniVideoAdController>();
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(mini->player().isPlaying());
    advanceSeconds(0.5);
    auto* ad = game::TestAdOverlay::create(engine().world());
    step();
    ASSERT_TRUE(ad->showInterstitial("primary", 0, [] {}));
    step();
    const double at = mini->player().time();
    advanceSeconds(1);
    EXPECT_EQ(mini->player().time(), at) << "the menu under the ad stands still";
    ASSERT_TRUE(tapObject("TestAdClose"));
    advanceSeconds(0.5);
    EXPECT_GT(mini->player().time(), at);
}

// Nothing set by the test: the shipped sample documents and their pictures and videos, read
// from the asset folder as on a first run without a server.
class HouseAdFirstRun : public HouseAdPlacement {
  protected:
    HouseAdFirstRun() { sampleDocuments = true; }
};

TEST_F(HouseAdFirstRun, TheShippedSampleDocumentsFillEveryHouseAdView) {
    const auto& s = manager->settings;
    const auto arrived = [&s] {
        return !s.MgImgList.empty() && std::all_of(s.MgImgList.begin(), s.MgImgList.end(),
                                                   [](const auto& picture) { return picture != nullptr; });
    };
    // The pictures and the small video come from the HTTP client's own thread: frames run until
    // they are in, for as long as a loaded machine needs (the frames themselves are game time).
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((!arrived() || s.MiniGameAdsDownloadedIndexList.empty()) &&
           std::chrono::steady_clock::now() < guard)
        step();
    ASSERT_FALSE(s.MgImgList.empty());
    for (const auto& picture : s.MgImgList) ASSERT_TRUE(picture) << "every more-games picture arrived";
    ASSERT_EQ(s.IsMoreGamesOn, 1);
    ASSERT_FALSE(s.MiniGameAdsDownloadedIndexList.empty()) << "the small video is cached";

    open("Menu");
    advanceSeconds(manager->menuAdDelay + 0.5);
    auto* mini = engine().world().findObjectOfType<game::MiniVideoAdController>();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->player().isPlaying());
    auto* tile = engine().world().findObjectOfType<game::MoreGamesTile>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Gameimage->sprite, s.MgImgList[0]->file);
    engine::GameObject* menuAd = find("MenuAdImg");
    ASSERT_NE(menuAd, nullptr) << "the menu house ad is due on the main menu";
    EXPECT_TRUE(menuAd->activeInHierarchy());
    EXPECT_FALSE(menuAd->getComponent<engine::Image>()->sprite.empty());
    ASSERT_TRUE(tapWhenReady("MenuAdCloseBtn")) << "the player closes the menu house ad";

    // Level 1 won by its pin: the more-games panel comes with the level-complete page.
    open("MainGame_New");
    advanceSeconds(1.5);
    engine::GameObject* pin = find("PinRight");
    ASSERT_NE(pin, nullptr);
    tapWorld(pin->transform().position());
    ASSERT_NE(game::MoreGamesHandler::instance(), nullptr);
    const auto& tiles = game::MoreGamesHandler::instance()->MGList;
    ASSERT_TRUE(advanceUntil([&] { return tiles[0]->activeInHierarchy(); }, 15));
    EXPECT_EQ(tiles[0]->getComponent<engine::Image>()->sprite, s.MgImgList[0]->file);

    // The full-screen house video's turn (the sample rotation has one; the session and time rules
    // put it later in a real run): the sample clip is fetched into the data folder and plays.
    ASSERT_FALSE(s.GameAdsVideoLinkList.empty());
    const auto& rotation = s.RotationAdsList;
    const auto turn = std::find(rotation.begin(), rotation.end(), 5);
    ASSERT_NE(turn, rotation.end());
    game::Prefs::set(keys::SessionCount, s.AdsStartFromSession);
    manager->interstitials().rotationIndex = int(turn - rotation.begin());
    manager->interstitials().preloadNow();
    const auto cached = game::VideoController::cachedPath(manager->GameAdIndex());
    const auto videoGuard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(cached) && std::chrono::steady_clock::now() < videoGuard) step();
    ASSERT_TRUE(std::filesystem::exists(cached));
    manager->settings.AdStartdelay = 0;
    manager->settings.LastAdShownTime = -1000;
    manager->interstitials().takeTurn();
    step(10);
    ASSERT_NE(game::VideoController::instance(), nullptr);
    EXPECT_TRUE(game::VideoController::instance()->player().isPlaying());
    EXPECT_TRUE(find("GameAdPage")->activeSelf());
}

}  // namespace
