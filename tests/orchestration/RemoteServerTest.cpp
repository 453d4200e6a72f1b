// The remote configuration against a real HTTP server on 127.0.0.1 through the desktop client: the
// game starts with the values read or with its defaults, and no frame waits on the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "RemoteTestSupport.h"
#include "engine/content/ContentPaths.h"
#include "platform/desktop/CurlHttpClient.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"
#include "support/LocalServer.h"

namespace {

using testing_support::LocalServer;
using testing_support::orchestrationData;
using testing_support::readFile;
using Conn = LocalServer::Connection;
using Req = LocalServer::Request;

constexpr std::size_t kTextCap = 16 * 1024;

class RemoteServerTest : public testing_support::RemoteConfigFixture {
  protected:
    RemoteServerTest() {
        const std::string common = readFile(orchestrationData("common-full.xml"));
        server.route("/good/ads2018/allcomman.xml",
                     [common](const Req&, Conn& c) { c.respond(200, common, "text/xml"); });
        server.route("/slow/ads2018/allcomman.xml", [common](const Req&, Conn& c) {
            c.head(200, "text/xml", (long long)common.size());
            c.write(common.substr(0, 100));
            c.stall(std::chrono::seconds(5));
        });
        server.route("/truncated/ads2018/allcomman.xml", [common](const Req&, Conn& c) {
            c.head(200, "text/xml", (long long)common.size());
            c.write(common.substr(0, common.size() / 2));
        });
        server.route("/oversized/ads2018/allcomman.xml", [common](const Req&, Conn& c) {
            std::string big = common;
            big.insert(big.find("</GameData>"), std::string(kTextCap, ' '));
            c.respond(200, big, "text/xml");
        });
        server.route("/stream/ads2018/allcomman.xml", [](const Req&, Conn& c) {
            c.respond(200, R"(<?xml version="1.0" encoding="utf-8"?>
<GameData>
  <PopUpLvls RateInLvls="3_8_15" ShareInLvls="5_12" Unlockupgradevideo="4_9_14"/>
  <Coins RateCoins="100" ShareCoins="50"/>
  <AdType RotationType="1_5_2" RotationRewardType="2_4"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.5" lfaddelay="1.5" prelfdelay="0.5" upldelay="1" Addelay="45" AdStartdelay="60"/>
  <shareLink urlFB="https://example.org/share"/>
  <AdIn pages="1_2_0_4_0_6" startFrom="2" moregames="1"/>
  <MiniGamesAds video1="../videos/one.mp4" videoLink1="https://example.org/one" FileName1="minione"/>
</GameData>)",
                      "text/xml");
        });
        // The first half of the video, then nothing until the test lets the rest go.
        server.route("/stream/videos/one.mp4", [this](const Req&, Conn& c) {
            c.head(200, "video/mp4", (long long)video.size());
            c.write(video.substr(0, video.size() / 2));
            std::unique_lock lock(gateMutex);
            gate.wait_for(lock, std::chrono::seconds(5), [this] { return gateOpen; });
            c.write(video.substr(video.size() / 2));
        });
        server.start();
        platform::CurlHttpClient::Options o;
        o.limits.connectTimeoutMs = 1000;
        o.limits.stallTimeoutMs = 3000;
        o.limits.text = {kTextCap, 600};
        curl = std::make_unique<platform::CurlHttpClient>(o);
    }
    void TearDown() override {
        RemoteConfigFixture::TearDown();
        curl.reset();
        server.stop();
    }

    // Starts the game's remote configuration against host and runs frames until the client is done,
    // measuring the longest frame (poll and engine step together).
    std::chrono::milliseconds run(const std::string& path) {
        auto s = testSettings();
        s.documentHost = server.url(path);
        useRemote({curl.get(), &net, dataDir, s});
        host.ad = game::AdManagerSettings::fromSettings(s);
        start();
        std::chrono::steady_clock::duration longest{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (curl->pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            const auto t0 = std::chrono::steady_clock::now();
            curl->poll();
            step();
            longest = std::max(longest, std::chrono::steady_clock::now() - t0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a real server needs real time
        }
        EXPECT_EQ(curl->pending(), 0u) << path;
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    }

    void openGate() {
        {
            std::lock_guard lock(gateMutex);
            gateOpen = true;
        }
        gate.notify_all();
    }
    // Runs frames until the condition holds or a few wall seconds have passed.
    bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            curl->poll();
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a real server needs real time
        }
        return done();
    }

    const std::string video =
        readFile(engine::ContentPaths::bundled().root / "remote" / "videos" / "housead2.mp4");
    std::mutex gateMutex;
    std::condition_variable gate;
    bool gateOpen = false;
    LocalServer server;
    std::unique_ptr<platform::CurlHttpClient> curl;
};

TEST_F(RemoteServerTest, GoodDocumentIsRead) {
    const auto longest = run("/good");
    EXPECT_TRUE(handler->IsXmlDataLoaded);
    EXPECT_EQ(host.ad.AdDelay, 45);
    EXPECT_THAT(host.ad.RotationAdsList, ::testing::ElementsAre(4, 2, 5));
    EXPECT_LT(longest.count(), 200);
}

TEST_F(RemoteServerTest, FailingServersLeaveTheDefaultsWithoutStallingAFrame) {
    for (const char* path : {"/missing", "/slow", "/truncated", "/oversized"}) {
        log.lines.clear();
        const auto longest = run(path);
        EXPECT_FALSE(handler->IsXmlDataLoaded) << path;
        EXPECT_EQ(host.ad.AdDelay, 90) << path;
        EXPECT_THAT(host.ad.RotationAdsList, ::testing::ElementsAre(1, 2, 3)) << path;
        EXPECT_TRUE(log.has(game::LogText::xmlRequestError)) << path;
        // A frame never waits for the server: generous against a loaded machine, far below the
        // 600 ms time-out a blocking call would take.
        EXPECT_LT(longest.count(), 200) << path;
    }
}

// A video's bytes go to disk as they arrive, under a part name; it takes its own name only once
// it is whole and plays, so a reader never finds half of it.
TEST_F(RemoteServerTest, AVideoGoesToDiskAsItArrivesAndTakesItsNameOnlyWhenWhole) {
    namespace fs = std::filesystem;
    ASSERT_GT(video.size(), 10000u);
    auto s = testSettings();
    s.documentHost = server.url("/stream");
    useRemote({curl.get(), &net, dataDir, s});
    host.ad = game::AdManagerSettings::fromSettings(s);
    start();
    const fs::path part = dataDir / "minione.MP4.part", whole = dataDir / "minione.MP4";
    auto size = [](const fs::path& f) {
        std::error_code ec;
        const auto n = fs::file_size(f, ec);
        return ec ? 0u : std::size_t(n);
    };
    EXPECT_TRUE(framesUntil([&] { return size(part) >= video.size() / 2; }))
        << "the first half never reached the disk while the rest was on its way";
    EXPECT_FALSE(fs::exists(whole));
    EXPECT_TRUE(host.ad.MiniGameAdsDownloadedIndexList.empty());
    openGate();
    EXPECT_TRUE(framesUntil([&] { return !host.ad.MiniGameAdsDownloadedIndexList.empty(); }));
    EXPECT_TRUE(readFile(whole) == video) << "the cached video is not the one sent";
    EXPECT_FALSE(fs::exists(part));
}

}  // namespace
