// The full-screen house video as a player meets it: its turn comes while the next level plays. A
// tap on the video opens its game's store page and nothing else; the level waits under it.
#include <gtest/gtest.h>

#include <filesystem>

#include "HouseAdsTestSupport.h"
#include "orchestration/VideoController.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "support/AdJourney.h"

namespace {

class HouseVideoOverPlay : public adtest::AdJourney {
  protected:
    void SetUp() override {
        AdJourney::SetUp();
        // The house video is cached from an earlier run.
        game::Prefs::set(game::SavedKeys::gameVideoFileName(1), std::string("house1.MP4"));
        std::filesystem::copy_file(houseads_test::sampleVideo(1), cache.folder() / "house1.MP4");
    }
    houseads_test::HouseAdCache cache{"video-over-play"};
};

TEST_F(HouseVideoOverPlay, ATapOnTheVideoOpensItsStorePageAndTheLevelWaitsUnderIt) {
    // The remote settings: the house video's turn two seconds after a level is done.
    launch([](game::AdManagerSettings& s) {
        s.RotationAdsList = {5};
        s.AdStartdelay = 0;
        s.AdDelay = 0;
        s.LcAdDelay = 2;
        s.GameAdsVideoLinkList = {"https://cdn.test/house1.mp4"};
        s.GameAdsLinkToList = {"https://store.test/house1"};
    });
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(next());
    ASSERT_TRUE(advanceUntil([&] { return shown("GameAdPage"); }, 5)) << "the house video's turn";
    ASSERT_NE(game::VideoController::instance(), nullptr);
    EXPECT_TRUE(game::VideoController::instance()->player().isPlaying());
    ASSERT_TRUE(game::LevelPlayState::gameActive) << "over the next level in play";

    const std::string firstPin = "PinDrain";  // Level2's winning script starts with it
    ASSERT_NE(pin(firstPin), nullptr);
    const double before = gameTime();
    ASSERT_TRUE(tapLevelObject(firstPin));
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/house1"});
    EXPECT_FALSE(pin(firstPin)->pinTriggered) << "the one tap went to the video only";
    ASSERT_TRUE(tapObject("PauseBtn"));
    EXPECT_FALSE(pageShown(game::ScreenPages::kPausePage)) << "the page under the video takes no tap";
    advanceSeconds(2);
    EXPECT_EQ(gameTime(), before) << "game time stands still under the video";

    ASSERT_TRUE(waitUntilTappable("GameAdCloseBtn", 6)) << "after its close ring has filled";
    ASSERT_TRUE(tapObject("GameAdCloseBtn"));
    EXPECT_FALSE(shown("GameAdPage"));
    EXPECT_FALSE(pin(firstPin)->pinTriggered);
    advanceSeconds(0.5);
    EXPECT_GT(gameTime(), before);
    ASSERT_TRUE(winLevel()) << "the level is played on from where the video found it";
}

}  // namespace
