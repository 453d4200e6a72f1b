// The full-screen house video as a player meets it: the shipped scenes, the publisher's remote
// folder (a copy of the bundled one, read through the app's HTTP client from file: addresses, which
// answer with status 200 as a web server does), level 1 won by its own pin and the next level begun;
// the interstitial turn after that next tap is the house video's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "HouseAdsTestSupport.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "feedback/SoundManager.h"
#include "levelplay/GameManager.h"
#include "orchestration/AdManager.h"
#include "orchestration/VideoController.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/Network.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;
namespace keys = game::SavedKeys;

// What a web server sends for a missing file when it answers every path with its own page.
constexpr const char* kErrorPage =
    "<!DOCTYPE html>\n<html><head><title>Page not found</title></head>\n"
    "<body><h1>Sorry, this page is gone</h1><p>Try our home page.</p></body></html>\n";

class HouseVideoJourney : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        root = fs::temp_directory_path() / ("pinfish-house-journey-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(engine::ContentPaths::bundled().root / "remote", remote(), fs::copy_options::recursive);
        dataDir = root / "data";
        fs::create_directories(dataDir);
        // The bundled common document with the interstitial rules of a publisher who gives the house
        // video every turn from the start (the sample gives it the third turn of the second session).
        editCommonDocument(
            {{"RotationType", "5"}, {"AdStartdelay", "0"}, {"Addelay", "0"}, {"startFrom", "0"}});
        game::Prefs::set(keys::IsGotWelcomeGift, true);  // a returning player: no welcome page
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        services.reset();
        http.reset();
        fs::remove_all(root);
    }

    fs::path remote() const { return root / "remote"; }
    fs::path cached(int k) const { return dataDir / ("housead" + std::to_string(k) + ".MP4"); }

    void editCommonDocument(const std::vector<std::pair<std::string, std::string>>& values) {
        const fs::path file = remote() / "ads2018" / "allcomman.xml";
        std::string text = houseads_test::readFile(file);
        for (const auto& [name, value] : values) {
            const std::string attribute = " " + name + "=\"";
            const std::size_t at = text.find(attribute);
            ASSERT_NE(at, std::string::npos) << name;
            const std::size_t from = at + attribute.size();
            text.replace(from, text.find('"', from) - from, value);
        }
        houseads_test::writeFile(file, text);
    }

    // The game starts on the launch scene with the remote folder as its document host.
    void launch() {
        platform::CurlHttpClient::Options options;
        options.fileRoot = remote();
        options.offline = true;
        http = std::make_unique<platform::CurlHttpClient>(options);
        game::RemoteConfigSettings settings;
        settings.documentHost = "file:" + remote().string();
        services.emplace([&](app::Services& s) {
            s.http = http.get();  // the app polls its client once a frame
            s.reachability = &reachable;
            s.remote = {.dataFolder = dataDir, .settings = settings};
        });
        loadScene("Launch");
    }

    // Level 1 won by its own winning pin, then on to level 2 from the complete page.
    void winLevelOneAndGoOn() {
        ASSERT_TRUE(advanceUntil([&] { return activeScene() == "MainGame_New"; }, 30)) << activeScene();
        advanceSeconds(1.3);
        engine::GameObject* level = game::GameManager::instance()
                                        ? game::GameManager::instance()->currentLevelObject().get()
                                        : nullptr;
        ASSERT_NE(level, nullptr);
        engine::GameObject* pin = level->findDescendant("PinRight");
        ASSERT_NE(pin, nullptr);
        ASSERT_NE(engine::Camera::main(), nullptr);
        tapCanvas(engine::Camera::main()->worldToCanvas(pin->transform().position()));
        ASSERT_TRUE(waitUntilTappable("NextBtn", 30)) << "level 1 is not won";
        if (shown("SeeFishBtn")) {
            ASSERT_TRUE(tapWhenReady("SeeFishBtn"));
            ASSERT_TRUE(tapWhenReady("FishBackBtn"));
        }
        ASSERT_TRUE(tapWhenReady("NextBtn"));
    }

    // The house video's turn comes after the next tap; true once its page is up.
    bool houseVideoShown() {
        return advanceUntil([&] { return shown("GameAdPage"); }, 5);
    }
    const engine::VideoPlayer& player() const { return game::VideoController::instance()->player(); }

    fs::path root, dataDir;
    std::unique_ptr<platform::CurlHttpClient> http;
    platform::FakeNetworkReachability reachable{true};
    std::optional<app::InstalledServices> services;
};

TEST_F(HouseVideoJourney, AnErrorPageServedForTheFirstVideoIsNotCachedAndTheSecondVideoPlays) {
    houseads_test::writeFile(remote() / "videos" / "housead1.mp4", kErrorPage);
    launch();
    winLevelOneAndGoOn();
    ASSERT_TRUE(houseVideoShown()) << "no house video at its turn";
    ASSERT_NE(game::VideoController::instance(), nullptr);
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(player().path(), cached(2));
    EXPECT_FALSE(fs::exists(cached(1))) << "the error page was cached as a video";
    EXPECT_EQ(game::Prefs::get(keys::gameVideoFileName(1)), "housead1.MP4")
        << "the first video keeps its name, so a later turn fetches it again";
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

TEST_F(HouseVideoJourney, ACachedVideoThatDoesNotPlayIsDeletedAndTheNextOnePlays) {
    // A returning player whose first cached video was cut off (by an older version of the game or
    // a full disk); the second is whole.
    game::Prefs::set(keys::gameVideoFileName(1), std::string("housead1.MP4"));
    game::Prefs::set(keys::gameVideoFileName(2), std::string("housead2.MP4"));
    const std::string whole = houseads_test::readFile(houseads_test::sampleVideo(1));
    houseads_test::writeFile(cached(1), whole.substr(0, whole.size() / 2));
    fs::copy_file(houseads_test::sampleVideo(2), cached(2));
    launch();
    winLevelOneAndGoOn();
    ASSERT_TRUE(houseVideoShown()) << "no house video at its turn";
    EXPECT_TRUE(player().isPlaying());
    EXPECT_EQ(player().path(), cached(2));
    EXPECT_FALSE(fs::exists(cached(1)));
    EXPECT_EQ(game::Prefs::get(keys::gameVideoFileName(1)), "") << "its saved name is cleared";

    // The player closes it once the ring has filled; the following turns still get a house video.
    ASSERT_TRUE(tapWhenReady("GameAdCloseBtn"));
    EXPECT_FALSE(shown("GameAdPage"));
    EXPECT_FALSE(player().isPrepared());
}

// The clip's sound track goes to the game's audio system with the pictures, the mixer taking it as
// fast as they move; the sound switch of the pause page silences it, and closing the video ends it.
TEST_F(HouseVideoJourney, TheHouseVideoPlaysItsSoundInStepUnlessTheSoundSwitchIsOff) {
    for (bool soundOff : {false, true}) {
        SCOPED_TRACE(soundOff ? "sound switched off" : "sound on");
        store.deleteAll();  // each a returning player at level 1
        game::Prefs::set(keys::IsGotWelcomeGift, true);
        relaunch();
        for (int k : {1, 2}) {
            game::Prefs::set(keys::gameVideoFileName(k), "housead" + std::to_string(k) + ".MP4");
            fs::copy_file(houseads_test::sampleVideo(k), cached(k), fs::copy_options::overwrite_existing);
        }
        launch();
        ASSERT_TRUE(advanceUntil([&] { return activeScene() == "MainGame_New"; }, 30)) << activeScene();
        if (soundOff) {
            ASSERT_TRUE(tapWhenReady("PauseBtn"));
            advanceSeconds(0.5);  // the page slides in first
            ASSERT_TRUE(tapWhenReady("SoundSwitch"));
            ASSERT_TRUE(game::SoundManager::soundMuted);
            ASSERT_TRUE(tapWhenReady("ResumeBtn"));
        }
        winLevelOneAndGoOn();
        ASSERT_TRUE(houseVideoShown()) << "no house video at its turn";
        const double opened = engine().clock().unscaledTime();
        advanceSeconds(1.5);
        ASSERT_TRUE(player().isPlaying());
        const engine::AudioStream* sound = player().sound();
        if (soundOff) {
            EXPECT_TRUE(sound == nullptr || sound->framesQueued() == 0) << "sound reached the mixer";
        } else {
            ASSERT_NE(sound, nullptr) << "the clip's sound track does not play";
            const double rate = sound->sampleRate();
            EXPECT_NEAR(double(sound->framesPlayed()) / rate, player().time(), 1.0 / 25)
                << "the sound taken by the mixer keeps up with the pictures";
            EXPECT_NEAR(player().time(), engine().clock().unscaledTime() - opened, 0.1);
            EXPECT_GT(sound->queuedFrames(), 0) << "the next moment's sound is waiting";
        }
        ASSERT_TRUE(tapWhenReady("GameAdCloseBtn"));
        EXPECT_EQ(player().sound(), nullptr);
        EXPECT_EQ(engine().system<engine::AudioSubsystem>()->audio().streamCount(), 0u)
            << "nothing plays on after the video closed";
    }
}

}  // namespace
