/*
 * Covers HTTP requests made through the game's static network class, and the start of the real
 * binary with and without its offline flag. A request is tied to a Lifetime, and its answer is
 * handed out in poll(), which skips the callback if that Lifetime has ended. The binary is run as
 * a separate process and judged by its exit code and error output.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Services.h"
#include "engine/core/Ref.h"
#include "platform/FakeHttpClient.h"
#include "services/Network.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

using platform::HttpKind;
using platform::HttpResponse;

namespace {

TEST(NetworkServiceTest, CallbacksOfOwnersThatEndedAreSkipped) {
    // Without a client the request is refused with id 0 and its callback is not run; an accepted
    // request has an id other than 0.
    EXPECT_EQ(game::Network::get("http://h/a", HttpKind::Text, engine::Lifetime(),
                                 [](const HttpResponse&) { ADD_FAILURE() << "ran without a client"; }),
              0u);

    platform::FakeHttpClient http;
    http.respond("http://h/a", 200, "body");
    // The optional lets the test uninstall the client midway, before the last poll.
    std::optional<app::InstalledServices> services;
    services.emplace(app::Services{.http = &http});
    engine::Lifetime alive;
    auto gone = std::make_unique<engine::Lifetime>();
    int aliveCalls = 0, goneCalls = 0;
    // A failed answer adds 100, so a final count of 1 means exactly one call, and a successful
    // one.
    EXPECT_NE(game::Network::get("http://h/a", HttpKind::Text, alive,
                                 [&](const HttpResponse& r) { aliveCalls += r.ok ? 1 : 100; }),
              0u);
    game::Network::get("http://h/a", HttpKind::Text, *gone, [&](const HttpResponse&) { ++goneCalls; });
    // The Lifetime has to end between get() and poll(), because the answer is delivered in poll().
    gone.reset();  // its component was destroyed before the answer
    game::Network::poll();
    services.reset();
    game::Network::poll();  // without a client: nothing to do
    EXPECT_EQ(aliveCalls, 1);
    EXPECT_EQ(goneCalls, 0);
    // The skipped request must not stay queued in the client.
    EXPECT_EQ(http.pending(), 0u);
}

TEST(NetworkAppTest, OfflineRunStartsAndSaysSo) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("pinfish-offline-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto run = testing_support::runTool("pinfish", {"--headless", "--offline", "--frames", "3", "--data-dir",
                                                    dir.string(), "--log-level", "info"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(game::LogText::offline), std::string::npos) << run.err;
    // The second run reuses the folder the first one left behind, and without the flag it must not
    // print the offline message.
    auto plain =
        testing_support::runTool("pinfish", {"--headless", "--frames", "1", "--data-dir", dir.string()});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.err.find("offline:"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
