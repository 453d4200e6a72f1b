// The game binary's autoplayer gets through what a session shows a player: the first launch's
// welcome page, then a returning launch with the remote documents served on 127.0.0.1 and the test
// ads filling (interstitials closed by their buttons, rewarded videos watched, house videos, the
// menu ad, prompts), and on past the last level's end page into replays from the level map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/desktop/SqliteStore.h"
#include "state/SavedKeys.h"
#include "support/AutoPlayLog.h"
#include "support/RemoteDocumentServer.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;
namespace keys = game::SavedKeys;
using testing_support::AutoPlayLog;

class AutoPlaySession : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() / ("pinfish-autoplay-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        server.start();
    }
    void TearDown() override {
        server.stop();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // One launch from the launch scene, as a player starts the game, played by the autoplayer.
    AutoPlayLog play(double seconds, const std::string& seed) {
        const auto run = testing_support::runTool(
            "pinfish", {"--headless", "--autoplay", "--seed", seed, "--data-dir", dataDir.string(),
                        "--document-host", server.host(), "--seconds", std::to_string(seconds)});
        EXPECT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
        const auto log = AutoPlayLog::parse(run.err);
        EXPECT_TRUE(log.stopped) << "no closing autoplay line:\n"
                                 << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
        return log;
    }

    fs::path dataDir;
    testing_support::RemoteDocumentServer server;
};

TEST_F(AutoPlaySession, FirstLaunchThenAReturningLaunchWithAds) {
    // The first launch: the welcome page is accepted and levels are played.
    const auto first = play(100, "3");
    EXPECT_EQ(first.last.count("welcome pages"), 1);
    EXPECT_GE(first.last.count("completes"), 2);

    // The second launch shows ads (the documents start them from the second session): every
    // interstitial and house video is closed by its button, every rewarded video watched or
    // closed, and play goes on through them.
    const auto second = play(420, "4");
    EXPECT_GE(second.last.count("ads seen"), 2);
    EXPECT_GE(second.last.count("ads closed"), second.last.count("ads seen") - 1);
    EXPECT_GE(second.last.count("completes"), 8);
    EXPECT_GT(server.served("/ads2018/allcomman.xml"), 1)
        << "both launches read the documents from the server";
}

TEST_F(AutoPlaySession, PlaysOnPastTheEndPage) {
    // A returning player on the last level.
    {
        auto store = platform::SqliteStore::open(dataDir);
        ASSERT_NE(store, nullptr);
        store->setInt(keys::challengesDone.name, 40);
        store->setInt(keys::SessionCount.name, 1);
        store->setString(keys::IsGotWelcomeGift.name, "true");
    }
    const auto run = play(300, "5");
    EXPECT_GE(run.last.count("end pages"), 1) << "the last level is won and its NEXT leads to the end page";
    EXPECT_GE(run.last.count("replays"), 1) << "from the end page the level map starts a replay";
    EXPECT_GE(run.last.count("completes"), 2);
}

}  // namespace
