// Many downloads at once share one budget of connections: a screen of twenty pictures neither
// opens twenty sockets nor holds twenty bodies at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/desktop/CurlHttpClient.h"
#include "support/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using platform::CurlHttpClient;
using platform::HttpKind;
using platform::HttpResponse;
using testing_support::LocalServer;
using Clock = std::chrono::steady_clock;

class CurlBudgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("no_proxy", "127.0.0.1", 1);
        // Each answer takes a while, so the requests the client lets run overlap on the server.
        server.route("/slow", [this](const LocalServer::Request&, LocalServer::Connection& c) {
            const int now = ++open;
            {
                std::lock_guard lock(mutex);
                most = std::max(most, now);
            }
            c.stall(std::chrono::milliseconds(150));
            --open;
            c.respond(200, std::string(20000, 'p'), "image/jpeg");
        });
        server.start();
    }

    // Frames until every answer is in, or a wall-clock guard.
    void pollUntilAnswered(CurlHttpClient& http, const int& answered, int wanted) {
        const auto guard = Clock::now() + std::chrono::seconds(20);
        while (answered < wanted && Clock::now() < guard) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LocalServer server;
    std::atomic<int> open{0};
    std::mutex mutex;
    int most = 0;
};

TEST_F(CurlBudgetTest, TwentyPicturesAtOnceUseAtMostTheBudgetsConnectionsAndAllArrive) {
    CurlHttpClient http;
    constexpr int kPictures = 20;
    int answered = 0, ok = 0;
    for (int i = 0; i < kPictures; ++i)
        http.get(server.url("/slow?n=" + std::to_string(i)), HttpKind::Image, [&](const HttpResponse& r) {
            ++answered;
            ok += r.ok && r.body.size() == 20000;
        });
    pollUntilAnswered(http, answered, kPictures);
    EXPECT_EQ(answered, kPictures);
    EXPECT_EQ(ok, kPictures);
    EXPECT_GE(most, 2) << "the requests did not run side by side at all";
    EXPECT_LE(most, 4) << "more connections at once than the client's budget of four";
}

// Bodies kept in memory count against the memory budget by their caps; bodies streamed to disk
// do not, so they are held back only by the connections.
TEST_F(CurlBudgetTest, BodiesInMemoryAreHeldToTheMemoryBudgetAndDownloadsOnlyToTheConnections) {
    struct Case {
        const char* what;
        bool toDisk;
        int atLeast, atMost;  // answers the server held at once at its busiest
    };
    const fs::path folder = fs::temp_directory_path() / ("pinfish-budget-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const Case& c : {Case{"in memory", false, 1, 2}, Case{"to disk", true, 3, 4}}) {
        CurlHttpClient::Options o;
        o.limits.image.maxBytes = 1u << 20;
        o.memoryBudget = 2u << 20;  // two pictures' caps
        CurlHttpClient http(o);
        most = 0;
        int answered = 0, ok = 0;
        auto done = [&](const HttpResponse& r) {
            ++answered;
            ok += r.ok;
        };
        for (int i = 0; i < 8; ++i) {
            const std::string url = server.url("/slow?n=" + std::to_string(i));
            if (c.toDisk)
                http.download(url, HttpKind::Image, (folder / std::to_string(i)).string(), {}, done);
            else
                http.get(url, HttpKind::Image, done);
        }
        pollUntilAnswered(http, answered, 8);
        EXPECT_EQ(ok, 8) << c.what;
        EXPECT_GE(most, c.atLeast) << c.what;
        EXPECT_LE(most, c.atMost) << c.what;
    }
    fs::remove_all(folder);
}

}  // namespace
