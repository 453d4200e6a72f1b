// The house videos drawn headless where the shipped scenes place them, compared with the decoded
// picture: the full-screen video of the orchestrator's house-video turn over the launch scene's
// popup canvas, the small video tile on the main menu. Each shot is kept in the build folder's
// screenshots/houseads for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <tuple>

#include "HouseAdsTestSupport.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/GameAdController.h"
#include "orchestration/MiniVideoAdController.h"
#include "orchestration/VideoController.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/DisplaySceneFixture.h"

namespace {

using testing_support::Picture;

class HouseAdScreenshot : public testing_support::DisplaySceneFixture {
  protected:
    void SetUp() override {
        keepShotsIn = std::filesystem::path(PINFISH_BIN_DIR).parent_path() / "screenshots" / "houseads";
        DisplaySceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);  // no welcome page over the videos
        loadScene("Launch");
        if (HasFatalFailure()) return;
        // Past the splash movie and the launch wait: the loading overlay (above the popups) hides
        // once build index 1 has loaded, as before any house video of a real run.
        engine::Ref<engine::GameObject> overlay = runtime->engine().world().find("LoadingOverlay");
        ASSERT_TRUE(overlay);
        for (int i = 0; i < 600 && overlay && overlay->activeSelf(); ++i) frames(1);
        ASSERT_FALSE(overlay && overlay->activeSelf());
    }

    // Samples a grid over the canvas rect where the clip is drawn and compares each with the decoded
    // picture's pixel there. Expects nearly all to agree and the picture to have several colours.
    static void expectVideoPixels(const Picture& shot, const engine::VideoPlayer& player, SDL_FRect area) {
        const engine::VideoFrame frame = player.currentFrame();
        ASSERT_NE(frame.pixels, nullptr);
        int agree = 0, total = 0;
        std::set<std::tuple<int, int, int>> colours;
        for (int gy = 1; gy < 16; ++gy)
            for (int gx = 1; gx < 12; ++gx) {
                const float u = float(gx) / 12.0f, v = float(gy) / 16.0f;
                const int sx = int(area.x + u * float(area.w)), sy = int(area.y + v * float(area.h));
                const int fx = int(u * float(frame.width)), fy = int(v * float(frame.height));
                const std::uint32_t s = shot.at(sx, sy);
                const std::uint8_t* f = frame.pixels + fy * frame.pitch + 4 * fx;
                const std::uint32_t decoded = std::uint32_t(f[0]) << 16 | std::uint32_t(f[1]) << 8 | f[2];
                agree += testing_support::colourDistance(s, decoded) <= 60;
                ++total;
                colours.insert({testing_support::red(s) / 32, testing_support::green(s) / 32,
                                testing_support::blue(s) / 32});
            }
        EXPECT_GE(agree, total * 9 / 10) << "the screen shows the decoded picture";
        EXPECT_GE(colours.size(), 4u) << "a picture, not a blank or a placeholder colour";
    }

    houseads_test::HouseAdCache cache{"shot"};
};

TEST_F(HouseAdScreenshot, TheFullScreenHouseVideoShowsItsDecodedPicturesMidPlayback) {
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->settings.GameAdsVideoLinkList = {"https://cdn.test/a.mp4"};
    manager->settings.GameAdsLinkToList = {"https://store.test/a"};
    game::Prefs::set(game::SavedKeys::gameVideoFileName(1), "a.MP4");
    std::filesystem::copy_file(houseads_test::sampleVideo(1), cache.folder() / "a.MP4");
    // The orchestrator's rotation at its house-video turn, every time rule met.
    manager->settings.RotationAdsList = {5};
    manager->settings.AdsStartFromSession = 0;
    manager->settings.AdStartdelay = 0;
    manager->settings.LastAdShownTime = -1000;
    manager->interstitials().rotationIndex = 0;
    manager->interstitials().houseVideoIndex = 0;
    manager->interstitials().takeTurn();
    frames(75);
    ASSERT_NE(game::VideoController::instance(), nullptr);
    const engine::VideoPlayer& player = game::VideoController::instance()->player();
    ASSERT_TRUE(player.isPlaying());
    ASSERT_GT(player.currentFrame().index, 10) << "mid-playback";
    const Picture shot = shoot("house-video");
    ASSERT_FALSE(shot.empty());
    // The clip is scaled to fit the canvas, centred.
    const float w = float(display.canvasWidth()), h = float(display.canvasHeight());
    const float scale = std::min(w / float(player.width()), h / float(player.height()));
    const float vw = float(player.width()) * scale, vh = float(player.height()) * scale;
    expectVideoPixels(shot, player, {(w - vw) / 2, (h - vh) / 2, vw, vh});
}

TEST_F(HouseAdScreenshot, TheSmallVideoTileOfTheMainMenuShowsItsDecodedPicturesMidPlayback) {
    game::AdManager* manager = game::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->settings.MiniGameAdsLinkToList = {"https://store.test/m"};
    manager->settings.MiniGameAdsDownloadedIndexList = {0};
    game::Prefs::set(game::SavedKeys::miniGameVideoFileName(1), "m.MP4");
    std::filesystem::copy_file(houseads_test::sampleVideo(2), cache.folder() / "m.MP4");
    runtime->scenes().loadScene("Menu");
    frames(60);
    ASSERT_EQ(runtime->scenes().activeScene().name, "Menu");
    auto* tile = runtime->engine().world().findObjectOfType<game::MiniVideoAdController>();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->player().isPlaying());
    ASSERT_GT(tile->player().currentFrame().index, 10) << "mid-playback";
    auto centre = runtime->ui().objectCentre("MiniVideoTile");
    ASSERT_TRUE(centre);
    const Picture shot = shoot("small-video-main-menu");
    ASSERT_FALSE(shot.empty());
    // The scene's 198 x 352 canvas pixels, the clip's own 9:16.
    expectVideoPixels(shot, tile->player(), SDL_FRect{centre->x - 99, centre->y - 176, 198, 352});
}

}  // namespace
