/*
 * Checks the small video tile, which picks a clip each time it is activated, plays it in a loop
 * and opens that clip's store link on a tap. The saved turn is a position in the list of ready
 * videos, not a video number; an activation plays the clip at that position and saves the next
 * one. Each test lists and caches its videos first, then builds the tile inactive, and only then
 * activates it, since the choice is made on activation.
 */
#include <gtest/gtest.h>

#include "HouseAdsTestSupport.h"
#include "engine/ui/Button.h"
#include "orchestration/MiniVideoAdController.h"

namespace {

using houseads_test::HouseAdsFixture;
namespace keys = game::SavedKeys;

class MiniVideoTest : public HouseAdsFixture {
  protected:
    // The orchestrator with two small videos listed; `ready` is the order their files became ready.
    void withSmallVideos(std::vector<int> ready) {
        // Videos count from 0 and their saved names from 1, so small video 0 is "mini0.MP4" under
        // miniGameVideoFileName(1). No files are written here: cacheMini() adds them, and a test
        // may leave one out.
        make();
        step();
        for (int v = 0; v < 2; ++v) {
            manager->settings.MiniGameAdsVideoLinkList.push_back("https://cdn.test/mini" + std::to_string(v) +
                                                                 ".mp4");
            manager->settings.MiniGameAdsLinkToList.push_back("https://store.test/mini" + std::to_string(v));
            game::Prefs::set(keys::miniGameVideoFileName(v + 1), "mini" + std::to_string(v) + ".MP4");
        }
        manager->settings.MiniGameAdsDownloadedIndexList = std::move(ready);
    }
    std::filesystem::path miniFile(int v) const { return dataDir / ("mini" + std::to_string(v) + ".MP4"); }
    void cacheMini(int v) { std::filesystem::copy_file(houseads_test::sampleVideo(v + 1), miniFile(v)); }

    game::MiniVideoAdController* buildTile() {
        world().beginBatch();
        tileObject = world().createObject("MiniVideoTile");
        // Switched off before the controller is added, so the controller makes its first choice in
        // activate(), when settings and files are in place.
        tileObject->setActive(false);
        mini = tileObject->addComponent<game::MiniVideoAdController>();
        button = tileObject->addComponent<engine::Button>();
        world().endBatch();
        return mini;
    }
    void activate() {
        tileObject->setActive(true);
        step();
    }
    void deactivate() {
        tileObject->setActive(false);
        step();
    }

    engine::GameObject* tileObject = nullptr;
    game::MiniVideoAdController* mini = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(MiniVideoTest, AStaleSavedTurnPlaysTheFirstReadyVideoAndSavesTheNext) {
    // Position 5 does not exist in a ready list of two, so the tile starts again at position 0,
    // which holds video 1. The turn saved afterwards is 1, the position of video 0.
    game::Prefs::set(keys::MiniGameAdIndex, 5);
    withSmallVideos({1, 0});
    cacheMini(0);
    cacheMini(1);
    buildTile();
    activate();
    ASSERT_TRUE(tileObject->activeSelf());
    EXPECT_EQ(mini->shownVideo(), 1) << "the first ready video, small video 1";
    EXPECT_EQ(mini->player().path(), miniFile(1));
    EXPECT_TRUE(mini->player().isPlaying());
    EXPECT_EQ(game::Prefs::get(keys::MiniGameAdIndex), 1);
    button->invokeClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mini1"});
}

// With {1, 0} ready, positions 0, 1 and 0 again give videos 1, 0, 1. The fourth activation is at
// position 1, so the tap opens video 0's link, and just once although the tile has been activated
// four times.
TEST_F(MiniVideoTest, EachActivationPlaysTheNextReadyVideoAndOneTapOpensOneLink) {
    withSmallVideos({1, 0});
    cacheMini(0);
    cacheMini(1);
    buildTile();
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        activate();
        shown.push_back(mini->shownVideo());
        deactivate();
        EXPECT_FALSE(mini->player().isPrepared()) << "a hidden tile lets go of its clip";
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1}));
    activate();
    button->invokeClick();
    EXPECT_EQ(links.requested(), std::vector<std::string>{"https://store.test/mini0"});
}

TEST_F(MiniVideoTest, TheClipLoops) {
    withSmallVideos({0});
    cacheMini(0);
    buildTile();
    activate();
    const double length = mini->player().durationSeconds();
    ASSERT_GT(length, 0);
    // Run past the end of the clip: still playing, with a time below the length, means that it
    // began again.
    advanceSeconds(length + 1.0);
    EXPECT_TRUE(mini->player().isPlaying());
    EXPECT_LT(mini->player().time(), length);
}

TEST_F(MiniVideoTest, TileHidesWithoutAPlayableReadyVideo) {
    struct Case {
        const char* name;
        std::vector<int> ready;
        const char* bytes;  // the file of small video 0; null: none
    };
    for (const Case& c : {Case{"nothing ready", {}, nullptr}, Case{"file gone", {0}, nullptr},
                          Case{"damaged file", {0}, "garbage"}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new install, and the clip is removed by hand so that no case
        // finds the file of the one before.
        freshInstall();
        std::filesystem::remove(miniFile(0));
        game::Prefs::set(keys::MiniGameAdIndex, 0);
        withSmallVideos(c.ready);
        if (c.bytes) houseads_test::writeFile(miniFile(0), c.bytes);
        buildTile();
        activate();
        EXPECT_FALSE(tileObject->activeSelf());
        EXPECT_FALSE(mini->player().isPrepared());
        EXPECT_EQ(game::Prefs::get(keys::MiniGameAdIndex), 0) << "the turn is not used up";
    }
}

}  // namespace
