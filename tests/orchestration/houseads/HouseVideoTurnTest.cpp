// The orchestrator's house-video turn (rotation code 5) through the real mediation over two fake
// networks and the real full-screen player: a cached video plays, anything else gives the turn to
// a loaded network interstitial.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "HouseAdsTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "orchestration/GameAdController.h"
#include "orchestration/VideoController.h"
#include "state/LogText.h"
#include "support/MediationTestSupport.h"

namespace {

using game::AdNetworkKind;

// The fixture lists three house videos but saves a file name for the second alone, so that one is
// the single candidate in these tests. List positions count from 0 and saved names from 1:
// position 1 in the settings goes with gameVideoFileName(2), which is why the house index and the
// controller's index both start at 1.
class HouseVideoTurnTest : public mediation_test::MediationFixture {
  protected:
    void SetUp() override {
        MediationFixture::SetUp();
        // The process id and the test's name keep runs that go on at the same time out of each
        // other's folders; a leftover of the same name is cleared before use.
        folder = std::filesystem::temp_directory_path() /
                 ("pinfish-houseturn-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The data folder goes onto the services before make(), so the orchestrator is built with
        // this test's cache in place.
        cache.emplace([this](app::Services& s) { s.remote = {.dataFolder = folder}; });
        make({5, 2, 4});
        manager->settings.GameAdsVideoLinkList = {"https://cdn.test/a.mp4", "https://cdn.test/b.mp4",
                                                  "https://cdn.test/c.mp4"};
        manager->settings.GameAdsLinkToList = {"https://store.test/a", "https://store.test/b",
                                               "https://store.test/c"};
        // The second house video: its name is saved under "GameVideoFileName_2".
        game::Prefs::set(game::SavedKeys::gameVideoFileName(2), std::string("house2.mp4"));
        manager->interstitials().houseVideoIndex = 1;
        buildOverlay();
        ad->CurrentGameAdIndex = 1;
    }
    // The folder is deleted last, once the base has taken the game down, so no file goes from
    // under a player still in use.
    void TearDown() override {
        MediationFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // The ring and the button are wired to the controller before the batch ends, so the step that
    // follows runs over a finished overlay.
    void buildOverlay() {
        world().beginBatch();
        overlay = world().createObject("GameAdPage");
        video = overlay->addComponent<game::VideoController>();
        ad = overlay->addComponent<game::GameAdController>();
        engine::GameObject* ring = world().createObject("CloseRing", overlay);
        auto* fill = ring->addComponent<engine::Image>();
        engine::GameObject* close = world().createObject("CloseBtn", overlay);
        ad->CloseFillImg.reset(fill);
        ad->CloseBtn.reset(close->addComponent<engine::Button>());
        world().endBatch();
        step();
    }

    // The orchestrator's show at the code-5 turn of the rotation (its time rules met).
    void orchestratorHouseTurn() {
        // Position 0 of the rotation {5, 2, 4} is the house video's code. With no start delay and
        // the last ad placed at -1000, far in the past, the waiting rules cannot hold the turn
        // back.
        manager->interstitials().rotationIndex = 0;
        manager->settings.AdStartdelay = 0;
        manager->settings.LastAdShownTime = -1000;
        manager->interstitials().takeTurn();
    }
    // Both networks' shows since the test began, not since the last turn, so a test with several
    // turns compares it with a running total.
    std::size_t networkShows() const { return primary.shows().size() + secondary.shows().size(); }

    std::filesystem::path folder;
    std::optional<app::InstalledServices> cache;
    engine::GameObject* overlay = nullptr;
    game::VideoController* video = nullptr;
    game::GameAdController* ad = nullptr;
};

// The primary interstitial is loaded first, so the turn has a real choice: the absence of network
// shows then means that the house video was preferred, not that nothing else was there.
TEST_F(HouseVideoTurnTest, ACachedVideoPlaysFullScreenAndTheHouseIndexAdvances) {
    std::filesystem::copy_file(houseads_test::sampleVideo(1), folder / "house2.mp4");
    orchestratorRequest(AdNetworkKind::Primary);
    pump(2);
    ASSERT_TRUE(handler->primaryInterstitialLoaded());
    testing_support::LogLines log;
    orchestratorHouseTurn();
    pump(2);
    EXPECT_TRUE(log.has(game::LogText::showGameAdPath + (folder / "house2.mp4").string()));
    EXPECT_TRUE(log.has(game::LogText::gameAdPathExists));
    EXPECT_TRUE(overlay->activeSelf());
    ASSERT_TRUE(video->player().isPlaying());
    EXPECT_EQ(video->player().path(), folder / "house2.mp4");
    // From 1 to 2, the third of the three listed videos, though that one has no saved name yet.
    EXPECT_EQ(manager->interstitials().houseVideoIndex, 2);
    EXPECT_EQ(manager->interstitials().rotationIndex, 1) << "the rotation moves on";
    EXPECT_EQ(networkShows(), 0u) << "the loaded interstitial waits for its own turn";
}

// Not cached, damaged, or named outside the data folder: the turn shows a loaded interstitial of
// either network (the primary one first) and the player stays shut. The other videos have no
// names, so the house index comes back round to this one; a damaged file goes with its name.
TEST_F(HouseVideoTurnTest, AnUnplayableVideoGivesItsTurnToALoadedInterstitialOfEitherNetwork) {
    struct Case {
        const char* name;
        const char* savedName;
        const char* bytes;  // null: no file
        const char* nameAfter;
    };
    const Case cases[] = {{"missing", "house2.mp4", nullptr, "house2.mp4"},
                          {"damaged", "house2.mp4", "not a video", ""},
                          {"outside the folder", "../house2.mp4", nullptr, "../house2.mp4"}};
    // A whole, playable video lies just above the data folder, where "../house2.mp4" leads. That
    // case therefore turns on where the file is, not on its being absent or broken.
    std::filesystem::copy_file(houseads_test::sampleVideo(1), folder.parent_path() / "house2.mp4",
                               std::filesystem::copy_options::overwrite_existing);
    // The networks keep their shows from round to round, so the expected counts grow with them:
    // three cases with each network loaded once end at 3 and 3.
    std::size_t expectedPrimary = 0, expectedSecondary = 0;
    for (const Case& c : cases) {
        for (AdNetworkKind loaded : {AdNetworkKind::Primary, AdNetworkKind::Secondary}) {
            SCOPED_TRACE(std::string(c.name) +
                         (loaded == AdNetworkKind::Primary ? ", primary" : ", secondary"));
            // Name and file are set afresh each round, because the damaged case ends with both
            // gone.
            game::Prefs::set(game::SavedKeys::gameVideoFileName(2), std::string(c.savedName));
            std::filesystem::remove(folder / "house2.mp4");
            if (c.bytes) houseads_test::writeFile(folder / "house2.mp4", c.bytes);
            orchestratorRequest(loaded);
            pump(2);
            orchestratorHouseTurn();
            pump(1);
            (loaded == AdNetworkKind::Primary ? expectedPrimary : expectedSecondary) += 1;
            EXPECT_EQ(primary.shows().size(), expectedPrimary);
            EXPECT_EQ(secondary.shows().size(), expectedSecondary);
            // Checked after the network's show: the overlay must not be left open behind the
            // interstitial, nor a clip held by the player.
            EXPECT_FALSE(overlay->activeSelf());
            EXPECT_FALSE(video->player().isPrepared());
            EXPECT_EQ(manager->interstitials().houseVideoIndex, 1);
            EXPECT_FALSE(std::filesystem::exists(folder / "house2.mp4"));
            EXPECT_EQ(game::Prefs::get(game::SavedKeys::gameVideoFileName(2)), c.nameAfter);
            // Either network may hold the screen, so both are told to close, and the pumps let the
            // closing go through before the next round loads.
            primary.closeShown();
            secondary.closeShown();
            pump(2);
        }
    }
    std::filesystem::remove(folder.parent_path() / "house2.mp4");

    orchestratorHouseTurn();  // nothing loaded and nothing cached: nothing at all
    pump(1);
    // The total stays at the 6 shows of the rounds above.
    EXPECT_EQ(networkShows(), expectedPrimary + expectedSecondary);
    EXPECT_FALSE(overlay->activeSelf());
}

// The video is cached and whole here, so the missing player is the one reason for the turn to go
// to the network. The house index stays at 1: a video that was not shown keeps its place.
TEST_F(HouseVideoTurnTest, WithoutAHouseVideoPlayerTheTurnGoesToALoadedInterstitial) {
    std::filesystem::copy_file(houseads_test::sampleVideo(1), folder / "house2.mp4");
    world().destroy(overlay);
    // The destroyed overlay leaves the hooks by the end of this step; the assertion below makes
    // sure of it before the turn is taken.
    step();
    ASSERT_EQ(game::AdManagerHooks::houseAds(), nullptr);
    orchestratorRequest(AdNetworkKind::Primary);
    pump(2);
    orchestratorHouseTurn();
    pump(1);
    EXPECT_EQ(primary.shows().size(), 1u);
    EXPECT_EQ(manager->interstitials().houseVideoIndex, 1);
}

}  // namespace
