// The remote configuration against a real HTTP server on 127.0.0.1 through the desktop client: the
// game starts with the values read or with its defaults, and no frame waits on the network.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RemoteTestSupport.h"
#include "platform/desktop/CurlHttpClient.h"
#include "state/LogText.h"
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

}  // namespace
