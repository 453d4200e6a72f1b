// The house-ad views where the shipped scenes place them: the small video and a more-games tile on
// the main menu, the more-games panel over the level scene after a level complete.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentPaths.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "houseads/HouseAdsTestSupport.h"
#include "orchestration/AdManager.h"
#include "orchestration/Internaladvertisement.h"
#include "orchestration/MiniVideoAdController.h"
#include "orchestration/MoreGamesHandler.h"
#include "orchestration/RemoteServices.h"
#include "screens/UiHandler.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"

namespace {

namespace keys = game::SavedKeys;

class HouseAdPlacement : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        dataDir = std::filesystem::temp_directory_path() /
                  ("pinfish-houseads-placed-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        game::RemoteServices services;
        services.dataFolder = dataDir;
        game::RemoteServices::set(services);
        game::Prefs::set(keys::IsGotWelcomeGift, true);  // a returning player: no welcome page
        loadScene("Launch");
        // Past the splash movie and the launch wait: the loading overlay (over every scene) hides
        // once the loading scene is in, as before a player can reach any menu.
        engine::Ref<engine::GameObject> overlay = engine().world().find("LoadingOverlay");
        ASSERT_TRUE(overlay);
        for (int i = 0; i < 900 && overlay && overlay->activeSelf(); ++i) step();
        ASSERT_FALSE(overlay && overlay->activeSelf());
        ASSERT_EQ(activeScene(), "Loading");
        manager = game::AdManager::instance;
        ASSERT_NE(manager, nullptr);
        // Three more-games entries with their pictures and one ready small video, as the remote
        // reader leaves them.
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
        std::filesystem::copy_file(houseads_test::sampleVideo(2), dataDir / "mini.MP4");
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        game::RemoteServices::reset();
        std::filesystem::remove_all(dataDir);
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

    game::AdManager* manager = nullptr;
    std::filesystem::path dataDir;
};

TEST_F(HouseAdPlacement, TheMainMenuPlaysTheSmallVideoAndShowsAMoreGamesTileEachOpeningItsLink) {
    open("Menu");
    auto* mini = engine().world().findObjectOfType<game::MiniVideoAdController>();
    auto* tile = engine().world().findObjectOfType<game::Internaladvertisement>();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(mini->gameObject().activeInHierarchy());
    EXPECT_TRUE(mini->player().isPlaying());
    EXPECT_EQ(mini->player().path(), dataDir / "mini.MP4");
    EXPECT_EQ(game::Prefs::get(keys::MiniGameAdIndex), 1);
    ASSERT_TRUE(tile->gameObject().activeInHierarchy());
    EXPECT_EQ(tile->Gameimage->sprite, picturePath(1));

    ASSERT_TRUE(tapObject("MiniVideoTile"));
    ASSERT_TRUE(tapObject("MoreGameTile"));
    EXPECT_EQ(links.requested(),
              (std::vector<std::string>{"https://store.test/mini", "https://store.test/mg1"}));

    // "moregames" 0: the tile hides itself at its next activation, the small video still plays.
    manager->settings.IsMoreGamesOn = 0;
    open("Menu");
    tile = engine().world().findObjectOfType<game::Internaladvertisement>(true);
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->gameObject().activeSelf());
    mini = engine().world().findObjectOfType<game::MiniVideoAdController>();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->player().isPlaying());
}

TEST_F(HouseAdPlacement, AfterALevelCompleteThePanelStaysOverTheNextLevelWithTheNextTileInTurn) {
    game::Prefs::set(keys::LastShownMGIndex, 1);
    open("MainGame_New");
    advanceSeconds(1.5);
    auto* ui = engine().world().findObjectOfType<game::UiHandler>();
    auto* panel = game::MoreGamesHandler::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until a level is complete";

    ui->NextLevel();  // the level-complete page's next button
    step(2);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy()) << "the next level's page switch leaves it open";
    EXPECT_EQ(game::Prefs::get(keys::LastShownMGIndex), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->MGList[std::size_t(i)]->activeSelf(), i == 2) << "tile " << i;
    EXPECT_EQ(panel->MGList[2]->getComponent<engine::Image>()->sprite, picturePath(3));
    ASSERT_TRUE(tapObject("MGTile2"));
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mg3"});
    ASSERT_TRUE(tapObject("MGCloseBtn"));
    EXPECT_FALSE(panel->gameObject().activeSelf());

    advanceSeconds(1.5);
    ui->NextLevel();
    step(2);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->MGList[0]->activeSelf()) << "round again after the last tile";
}

}  // namespace
