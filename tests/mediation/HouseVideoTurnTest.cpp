/*
 * Checks what ShowGameAd does on a house video turn: it plays the saved file from the data folder,
 * or falls back to an interstitial when the file is missing. The fixture saves a file name and
 * points the data folder at a temporary directory, and each test decides whether a file really
 * exists. A recording player notes the paths it is given, and the fake networks count the
 * interstitials shown. The house index moves on only when a video was started.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "mediation/MediationTestSupport.h"

namespace mediation_test {
namespace {

using game::AdNetworkKind;

// Registers itself as the player for its lifetime and keeps the paths instead of playing them.
struct RecordingPlayer : game::HouseVideoPlayer {
    RecordingPlayer() { set(this); }
    ~RecordingPlayer() override { clear(this); }
    int index = 0;
    std::vector<std::string> started;
    int CurrentGameAdIndex() const override { return index; }
    void Start_VideoClip(const std::string& path) override { started.push_back(path); }
};

class HouseVideoTurnTest : public MediationFixture {
  protected:
    void SetUp() override {
        // Must come first: it sets the preference store written to below and resets the remote
        // services, which would wipe the data folder.
        MediationFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("pinfish-mediation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        game::RemoteServices services;
        services.dataFolder = folder;
        game::RemoteServices::set(services);
        game::Prefs::set(game::SavedKeys::gameVideoFileName(2), std::string("house2.mp4"));
        player.index = 1;  // the second house video: its name is saved under "GameVideoFileName_2"
        // orchestratorRequest looks up codes 2 and 4 in this list, so both have to be present.
        make({5, 2, 4});
        manager->settings.GameAdsVidoLinkList = {"a", "b", "c"};
        manager->GameAdIndexValue = 1;
    }
    void TearDown() override {
        MediationFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test asks for it.
    void writeVideo() { std::ofstream(folder / "house2.mp4") << "video"; }

    std::filesystem::path folder;
    RecordingPlayer player;
};

TEST_F(HouseVideoTurnTest, PlaysTheSavedFileAndAdvancesTheHouseIndex) {
    writeVideo();
    orchestratorRequest(AdNetworkKind::Primary);
    pump(2);
    handler->ShowGameAd();
    ASSERT_EQ(player.started.size(), 1u);
    EXPECT_EQ(std::filesystem::path(player.started[0]), folder / "house2.mp4");
    EXPECT_EQ(manager->GameAdIndexValue, 2);
    EXPECT_TRUE(primary.shows().empty()) << "the loaded interstitial waits for its own turn";
}

// A missing file: a loaded interstitial of either network instead, and the house index stays.
TEST_F(HouseVideoTurnTest, MissingFileShowsALoadedInterstitialInstead) {
    for (AdNetworkKind loaded : {AdNetworkKind::Secondary, AdNetworkKind::Primary}) {
        orchestratorRequest(loaded);
        pump(2);
        handler->ShowGameAd();
        pump(1);
        // One network has an ad on screen in each round; closing on both spares the loop from
        // knowing which.
        primary.closeShown();
        secondary.closeShown();
        pump(2);
    }
    EXPECT_EQ(secondary.shows().size(), 1u);
    EXPECT_EQ(primary.shows().size(), 1u);
    EXPECT_TRUE(player.started.empty());
    EXPECT_EQ(manager->GameAdIndexValue, 1);

    handler->ShowGameAd();  // nothing loaded: nothing at all
    EXPECT_EQ(secondary.shows().size() + primary.shows().size(), 2u);
}

TEST_F(HouseVideoTurnTest, AFileNameThatLeavesTheFolderIsNeverPlayed) {
    game::Prefs::set(game::SavedKeys::gameVideoFileName(2), std::string("../house2.mp4"));
    // The file really exists outside the folder, so a refusal comes from the path and not from a
    // missing file.
    std::ofstream(folder.parent_path() / "house2.mp4") << "video";
    handler->ShowGameAd();
    // It lies outside the folder TearDown removes, so the test deletes it itself.
    std::filesystem::remove(folder.parent_path() / "house2.mp4");
    EXPECT_TRUE(player.started.empty());
    EXPECT_EQ(manager->GameAdIndexValue, 1);
}

}  // namespace
}  // namespace mediation_test
