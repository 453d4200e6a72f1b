// The game binary plays by itself for half an hour of game time as a returning player's session
// (levels won and lost, retries, continues and skips, the pause page, the fish collection, chests,
// the ads and prompts the publisher's documents, served on 127.0.0.1, bring), headless and faster
// than real time. Its resident memory is logged every game minute and must stay flat after the
// warm-up; on its clean exit every acknowledged save is in the store; the sanitizer build's
// LeakSanitizer fails the exit on a leak.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "SaveLog.h"
#include "platform/desktop/SqliteStore.h"
#include "state/LogText.h"
#include "support/AutoPlayLog.h"
#include "support/RemoteDocumentServer.h"
#include "support/Sanitized.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using testing_support::kSanitized;

// The sanitizer build plays several times slower; its memory also holds freed blocks in
// quarantine, so only the plain build's resident set is held to the tight bound.
constexpr int kGameMinutes = kSanitized ? 6 : 30;
// The first minutes load each new level's art; the memory is then held to the bound from the
// minute after the first house video played (it brings the video and sound decoders), if that
// is later.
constexpr int kWarmUpMinutes = 3;
constexpr long kGrowthBoundKiB = kSanitized ? 512 * 1024 : 8 * 1024;

// Every acknowledged write of the run (its --log-saves lines) reopens with its last value.
void expectEveryAcknowledgedWriteReopens(const fs::path& dataDir, const std::string& saveLog) {
    std::map<std::string, std::string> acknowledged;
    std::vector<std::string> pending;
    std::istringstream out(saveLog);
    for (std::string line; std::getline(out, line);) {
        if (line.starts_with(game::LogText::saveWrite) || line.starts_with(game::LogText::deleteWrite)) {
            pending.push_back(line);
        } else if (line.starts_with(game::LogText::saved) || line == game::LogText::savedBatch ||
                   line.starts_with(game::LogText::deleted)) {
            for (const auto& write : pending) {
                std::istringstream words(write);
                std::string verb, key;
                words >> verb >> key;
                acknowledged[key] = write;
            }
            pending.clear();
        }
    }
    ASSERT_FALSE(acknowledged.empty()) << "no save was reported";
    EXPECT_TRUE(pending.empty()) << "a write was never acknowledged: " << pending.front();
    std::string error;
    auto store = platform::SqliteStore::openReadOnly(dataDir / platform::SqliteStore::kFileName, error);
    ASSERT_NE(store, nullptr) << error;
    std::map<std::string, std::string> saved;
    for (const auto& entry : store->keys()) saved[entry.key] = app::SaveLog::describe(entry.key, entry.value);
    int lost = 0;
    for (const auto& [key, write] : acknowledged) {
        const auto it = saved.find(key);
        const bool deleted = write.starts_with(game::LogText::deleteWrite);
        if (deleted ? it != saved.end() : it == saved.end() || it->second != write) {
            ++lost;
            ADD_FAILURE() << key << ": acknowledged " << write << ", reopens as "
                          << (it == saved.end() ? std::string("missing") : it->second);
        }
    }
    std::printf("soak: %zu saved keys acknowledged, %d lost\n", acknowledged.size(), lost);
}

TEST(SoakTest, HalfAnHourOfPlayKeepsMemoryFlatAndLosesNoSave) {
    const fs::path dataDir = fs::temp_directory_path() / ("pinfish-soak-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // The publisher's documents from a local server, so the session has its ads on.
    testing_support::RemoteDocumentServer server;
    server.start();
    auto pinfish = [&](double seconds, const char* seed, bool logSaves) {
        std::vector<std::string> args = {
            "--headless",     "--autoplay",      "--seed",      seed,        "--data-dir",
            dataDir.string(), "--document-host", server.host(), "--seconds", std::to_string(seconds)};
        if (logSaves) args.push_back("--log-saves");
        return testing_support::runTool("pinfish", args);
    };
    // A first launch (the welcome page, a few levels); the soak is the returning player's session,
    // which the documents give ads.
    const auto first = pinfish(60, "10", false);
    ASSERT_EQ(first.exitCode, 0) << first.err.substr(first.err.size() > 4000 ? first.err.size() - 4000 : 0);
    const auto run = pinfish(kGameMinutes * 60 + 1, "11", true);
    ASSERT_EQ(run.exitCode, 0) << "the run failed (or LeakSanitizer found a leak):\n"
                               << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);

    const auto log = testing_support::AutoPlayLog::parse(run.err);
    const auto& minutes = log.minutes;
    ASSERT_EQ(int(minutes.size()), kGameMinutes) << run.err.substr(0, 2000);
    const int houseVideo =
        testing_support::AutoPlayLog::minuteOfFirst(run.err, game::LogText::gameAdPathExists);
    const int warmUp = std::max(kWarmUpMinutes, houseVideo > 0 ? houseVideo + 1 : 0);
    if (kGameMinutes >= 20) {
        EXPECT_GT(houseVideo, 0) << "no house video played";
        EXPECT_LE(warmUp, kGameMinutes / 2)
            << "the first house video came too late to watch the memory after it";
    }
    const long warm = minutes.at(std::min(warmUp, kGameMinutes)).resident;
    long highest = warm;
    for (const auto& [n, minute] : minutes)
        if (n >= warmUp) highest = std::max(highest, minute.resident);
    const auto& last = minutes.rbegin()->second;
    std::printf(
        "soak: %d game minutes, memory at minute %d / after: %ld / %ld KiB (highest %ld, bound +%ld), "
        "plays %d, completes %d, fails %d, retries %d, chests %d, pauses %d, fish pages %d, continues %d, "
        "skips %d, end pages %d\n",
        kGameMinutes, warmUp, warm, last.resident, highest, kGrowthBoundKiB, last.count("plays"),
        last.count("completes"), last.count("fails"), last.count("retries"), last.count("chests"),
        last.count("pauses"), last.count("fish pages"), last.count("continues"), last.count("skips"),
        last.count("end pages"));
    std::printf("soak: ads seen %d, closed %d (rewarded videos watched %d), prompts answered %d\n",
                last.count("ads seen"), last.count("ads closed"), last.count("rewarded watched"),
                last.count("prompts"));
    EXPECT_LE(highest - warm, kGrowthBoundKiB) << "resident memory grows after the warm-up";
    EXPECT_GT(last.count("completes"), 3);
    EXPECT_GT(last.count("retries"), 0);
    EXPECT_GT(last.count("pauses") + last.count("fish pages"), 0);
    EXPECT_GT(last.count("ads seen"), 0) << "the session shows ads";
    EXPECT_GE(last.count("ads closed"), last.count("ads seen") - 1) << "every ad but one still up was closed";
    if (kGameMinutes >= 20) {
        EXPECT_GT(last.count("fails"), 0);
        EXPECT_GT(last.count("chests"), 0);
        EXPECT_GE(last.count("ads seen"), 5);
    }
    server.stop();

    expectEveryAcknowledgedWriteReopens(dataDir, run.out);
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

}  // namespace
