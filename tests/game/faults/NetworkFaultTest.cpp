// The whole game launched against a server on 127.0.0.1 that goes wrong in every way a network
// can: the game starts, reaches level play with the defaults (or what it read, or had cached) and
// keeps running frames while requests hang, because no download ever waits on the frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "levelplay/GameManager.h"
#include "orchestration/RemoteConfigHost.h"
#include "orchestration/RemoteServices.h"
#include "orchestration/XMLLoadHandler.h"
#include "platform/NetworkReachability.h"
#include "platform/desktop/CurlHttpClient.h"
#include "services/Network.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"
#include "support/LocalServer.h"
#include "support/LogLines.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::LocalServer;
using Conn = LocalServer::Connection;
using Req = LocalServer::Request;

constexpr std::size_t kTextCap = 16 * 1024;

// A common document with its own values (so a read is told from the defaults) and two small
// videos; a menu-ad document with one picture.
const std::string kCommon = R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="3_8_15" ShareInLvls="5_12" Unlockupgradevideo="4_9_14"/>
  <Coins RateCoins="100" ShareCoins="50"/>
  <AdType RotationType="1_5_2" RotationRewardType="2_4"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.5" lfaddelay="1.5" prelfdelay="0.5" upldelay="1" Addelay="45" AdStartdelay="60"/>
  <shareLink urlFB="https://example.org/share"/>
  <AdIn pages="1_2_0_4_0_6" startFrom="2" moregames="1"/>
  <MiniGamesAds video1="../videos/one.mp4" video2="../videos/two.mp4"
                videoLink1="https://example.org/one" videoLink2="https://example.org/two"
                FileName1="minione" FileName2="minitwo"/>
</GameData>
)";
const std::string kMenu = R"(<?xml version="1.0" encoding="utf-8"?>
<games>
  <common MgLink="https://example.org/more" exitLink="https://example.org/exit"/>
  <Portrait mimg1="../pictures/ad.png" linkto1="https://example.org/ad"/>
</games>
)";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a host does: answers the documents, the picture and the videos, each possibly wrongly.
struct HostBehaviour {
    std::function<void(Conn&, const std::string& body, const char* type)> document;
    bool badPicture = false;
    bool badVideo = false;
};

void good(Conn& c, const std::string& body, const char* type) {
    c.respond(200, body, type);
}

struct FaultCase {
    const char* name;
    const char* host;  // a path prefix on the server, or a full address
    bool readsDocument;
    bool hangs;  // the request stays open for a while: frames must run meanwhile
};

class NetworkFaultTest : public testing_support::GameSceneFixture {
  protected:
    struct Reachable : platform::NetworkReachability {
        bool isReachable() const override { return true; }
    };

    void SetUp() override {
        GameSceneFixture::SetUp();
        setenv("no_proxy", "127.0.0.1", 1);
        dataDir = fs::temp_directory_path() / ("pinfish-faults-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        const std::string picture =
            readFile(fs::path(PINFISH_ASSET_DIR) / "remote" / "pictures" / "menuad1.png");
        const std::string video =
            readFile(fs::path(PINFISH_ASSET_DIR) / "remote" / "videos" / "housead2.mp4");
        ASSERT_FALSE(picture.empty());
        ASSERT_FALSE(video.empty());
        const std::string common = kCommon, menu = kMenu;
        const std::map<std::string, HostBehaviour> hosts = {
            {"/good", {good}},
            {"/e404", {[](Conn& c, const std::string&, const char*) { c.respond(404, "no such page"); }}},
            {"/e500", {[](Conn& c, const std::string&, const char*) { c.respond(500, "oops"); }}},
            {"/loop",
             {[](Conn& c, const std::string&, const char*) { c.redirect("/loop/ads2018/allcomman.xml"); }}},
            {"/html", {[](Conn& c, const std::string&, const char*) {
                 c.respond(200, "<html><body>Sign in to the hotel wifi</body></html>", "text/html");
             }}},
            {"/truncated", {[](Conn& c, const std::string& body, const char* type) {
                 c.head(200, type, (long long)body.size());
                 c.write(body.substr(0, body.size() / 2));
             }}},
            {"/oversized", {[](Conn& c, const std::string& body, const char* type) {
                 std::string big = body;
                 big.insert(big.rfind("</"), std::string(kTextCap, ' '));
                 c.respond(200, big, type);
             }}},
            {"/stall", {[](Conn& c, const std::string& body, const char* type) {
                 c.head(200, type, (long long)body.size());
                 c.write(body.substr(0, 200));
                 c.stall(std::chrono::seconds(5));
             }}},
            {"/drip", {[](Conn& c, const std::string& body, const char* type) {
                 // A byte every 25 ms: the whole document would take longer than its time-out.
                 c.head(200, type, (long long)body.size());
                 for (char ch : body) {
                     if (c.stopping() || !c.write(std::string(1, ch))) return;
                     std::this_thread::sleep_for(std::chrono::milliseconds(25));
                 }
             }}},
            {"/silent", {[](Conn& c, const std::string&, const char*) { c.stall(std::chrono::seconds(5)); }}},
            {"/badpic", {good, true, false}},
            {"/badvideo", {good, false, true}},
            {"/full", {good}},
        };
        for (const auto& [prefix, behaviour] : hosts) {
            server.route(prefix + "/ads2018/allcomman.xml",
                         [b = behaviour, common](const Req&, Conn& c) { b.document(c, common, "text/xml"); });
            server.route(prefix + "/ads2018/Casual.xml",
                         [b = behaviour, menu](const Req&, Conn& c) { b.document(c, menu, "text/xml"); });
            server.route(prefix + "/pictures/ad.png",
                         [bad = behaviour.badPicture, picture](const Req&, Conn& c) {
                             // A picture that is not one: a web page sent as PNG.
                             c.respond(200, bad ? "<html>not a picture</html>" : picture, "image/png");
                         });
            for (const char* name : {"/videos/one.mp4", "/videos/two.mp4"})
                server.route(prefix + name, [bad = behaviour.badVideo, video](const Req&, Conn& c) {
                    c.respond(200, bad ? std::string(3000, '\x7f') + "not a video" : video, "video/mp4");
                });
        }
        server.start();

        platform::CurlHttpClient::Options o;
        o.limits.connectTimeoutMs = 1000;
        o.limits.stallTimeoutMs = 800;
        o.limits.text = {kTextCap, 1500};
        o.limits.image = {1u << 20, 1500};
        o.limits.bytes = {1u << 20, 1500};
        curl = std::make_unique<platform::CurlHttpClient>(o);
        network.emplace([this](app::Services& s) {
            s.http = curl.get();
            s.reachability = &reachable;
        });
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);  // a returning player: no welcome page
    }

    // A fresh install for the next case: a new game, no saved keys, an empty data folder; the
    // server and the client stay.
    void freshGame() {
        GameSceneFixture::TearDown();
        store.deleteAll();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        GameSceneFixture::SetUp();
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
    }

    void TearDown() override {
        GameSceneFixture::TearDown();  // the game's objects go first, cancelling their downloads
        remote.reset();
        network.reset();
        curl.reset();
        server.stop();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    struct Outcome {
        bool levelPlays = false;
        long framesWhileWaiting = 0;  // frames run while a request was open
        double longestFrameMs = 0;    // wall time, for the log only (scene loads are the longest)
        double longestWaitingMs = 0;  // the same, of the frames with a request open and no scene load
        double seconds = 0;           // game time to level play
    };

    // Launches the game (the launch scene, its loading bar, then level play) with its documents at
    // `host` and runs frames until a level plays and every request has ended.
    Outcome launch(const std::string& host) {
        game::RemoteConfigSettings settings;
        settings.documentHost = host.rfind("http", 0) == 0 ? host : server.url(host);
        remote.emplace([&](app::Services& s) { s.remote = {curl.get(), &reachable, dataDir, settings}; });
        Outcome outcome;
        loadScene("Launch");
        std::string lastScene;
        const auto wallEnd = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < wallEnd) {
            const bool waiting = curl->pending() > 0;
            const std::string sceneBefore = activeScene();
            const auto before = Clock::now();
            step();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
            outcome.longestFrameMs = std::max(outcome.longestFrameMs, ms);
            // A frame that loads a scene, and the one after (every new object starts), is long
            // with or without a network; the others show what waiting costs.
            const bool loads = activeScene() != sceneBefore || sceneBefore != lastScene;
            lastScene = sceneBefore;
            if (waiting) {
                ++outcome.framesWhileWaiting;
                if (!loads) outcome.longestWaitingMs = std::max(outcome.longestWaitingMs, ms);
            }
            outcome.levelPlays = activeScene() == "MainGame_New" && game::GameManager::instance() &&
                                 game::LevelPlayState::gameActive;
            if (outcome.levelPlays && curl->pending() == 0) break;
            // A real server needs real time; the game's own time moves by its fixed frames.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        outcome.seconds = engine().clock().unscaledTime();
        return outcome;
    }

    game::AdManagerSettings& settings() { return game::RemoteConfigHost::instance()->adManager(); }
    // Failed expectations so far in this test.
    static int countFailures() {
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int n = 0;
        for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed();
        return n;
    }

    // A picture that is not one: no menu-ad picture, the rest as read.
    void expectAPictureThatIsNotOneShowsNoMenuAdPicture() {
        freshGame();
        const Outcome o = launch("/badpic");
        EXPECT_TRUE(o.levelPlays);
        EXPECT_TRUE(game::XMLLoadHandler::instance()->IsXmlDataLoaded);
        for (const auto& picture : settings().MenuAdTextures) EXPECT_EQ(picture, nullptr);
        EXPECT_TRUE(!fs::exists(dataDir / "housead-pictures") || fs::is_empty(dataDir / "housead-pictures"));
    }

    // A video that is not one never becomes a ready small video, and is fetched again next time.
    void expectAVideoThatIsNotOneIsNeitherKeptNorReady() {
        freshGame();
        const Outcome o = launch("/badvideo");
        EXPECT_TRUE(o.levelPlays);
        EXPECT_TRUE(settings().MiniGameAdsDownloadedIndexList.empty());
        EXPECT_FALSE(fs::exists(dataDir / "minione.MP4"));
        EXPECT_FALSE(fs::exists(dataDir / "minione.MP4.part"));
    }

    // The disk is full as the second video is written: the first, cached before, stays as it was;
    // no part of the second is left to pass as a video.
    void expectAFullDiskKeepsTheCachedVideoAndNoPartOfTheNext() {
        freshGame();
        const std::string cached =
            readFile(fs::path(PINFISH_ASSET_DIR) / "remote" / "videos" / "housead2.mp4");
        std::ofstream(dataDir / "minione.MP4", std::ios::binary) << cached;
        game::Prefs::set(game::SavedKeys::miniGameVideoFileName(1), std::string("minione.MP4"));
        fs::create_symlink("/dev/full", dataDir / "minitwo.MP4.part");  // every write there: ENOSPC
        const Outcome o = launch("/full");
        EXPECT_TRUE(o.levelPlays);
        EXPECT_EQ(settings().MiniGameAdsDownloadedIndexList, std::vector<int>{0});
        EXPECT_EQ(readFile(dataDir / "minione.MP4"), cached);
        EXPECT_FALSE(fs::exists(dataDir / "minitwo.MP4"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(dataDir / "minitwo.MP4.part"))) << "the part file stays";
        EXPECT_TRUE(log.contains("not cached")) << "no log line for the full disk";
    }

    testing_support::LogLines log;
    LocalServer server;
    std::unique_ptr<platform::CurlHttpClient> curl;
    Reachable reachable;
    fs::path dataDir;
    std::optional<app::InstalledServices> network, remote;
};

TEST_F(NetworkFaultTest, TheGameStartsAndPlaysWithDefaultsOrCachedContentWhateverTheServerDoes) {
    int passed = 0, failed = 0;
    auto tally = [&](int failuresBefore) { (countFailures() > failuresBefore ? failed : passed)++; };

    const std::string refused = [] {
        // A port that was just free: nothing listens there.
        LocalServer probe;
        probe.start();
        const std::string url = probe.url("/gone");
        probe.stop();
        return url;
    }();
    const FaultCase cases[] = {
        {"good server", "/good", true, false},
        {"connection refused", refused.c_str(), false, false},
        {"unresolvable name", "http://pinfish-config.invalid/cfg", false, false},
        {"404", "/e404", false, false},
        {"500", "/e500", false, false},
        {"redirect loop", "/loop", false, false},
        {"web page instead of a document", "/html", false, false},
        {"truncated body", "/truncated", false, false},
        {"oversized body", "/oversized", false, false},
        {"stall mid-body", "/stall", false, true},
        {"slow drip past the time-out", "/drip", false, true},
        {"no answer at all", "/silent", false, true},
    };
    const game::AdManagerSettings defaults;
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int failuresBefore = countFailures();
        freshGame();
        const Outcome o = launch(c.host);
        std::printf(
            "fault case %-32s level plays after %5.1f s, %4ld frames while waiting (longest %5.1f ms), "
            "longest frame %5.1f ms\n",
            c.name, o.seconds, o.framesWhileWaiting, o.longestWaitingMs, o.longestFrameMs);
        EXPECT_TRUE(o.levelPlays) << "the game did not reach level play";
        ASSERT_NE(game::XMLLoadHandler::instance(), nullptr);
        EXPECT_EQ(game::XMLLoadHandler::instance()->IsXmlDataLoaded, c.readsDocument);
        if (c.readsDocument) {
            EXPECT_EQ(settings().AdDelay, 45);
            EXPECT_EQ(settings().RotationAdsList, (std::vector<int>{1, 5, 2}));
        } else {
            EXPECT_EQ(settings().AdDelay, defaults.AdDelay);
            EXPECT_EQ(settings().RotationAdsList, defaults.RotationAdsList);
            EXPECT_TRUE(settings().MiniGameAdsDownloadedIndexList.empty());
        }
        // A hanging request never holds a frame: the game ran on while it was open.
        if (c.hangs) {
            EXPECT_GT(o.framesWhileWaiting, 30);
        }
        tally(failuresBefore);
    }

    int failuresBefore = countFailures();
    expectAPictureThatIsNotOneShowsNoMenuAdPicture();
    tally(failuresBefore);
    failuresBefore = countFailures();
    expectAVideoThatIsNotOneIsNeitherKeptNorReady();
    tally(failuresBefore);
    failuresBefore = countFailures();
    expectAFullDiskKeepsTheCachedVideoAndNoPartOfTheNext();
    tally(failuresBefore);

    std::printf("fault cases passed: %d (failed: %d)\n", passed, failed);
}

}  // namespace
