// The game binary plays by itself for half an hour of game time (levels won and lost, retries,
// the pause page, the fish collection, chests), headless and faster than real time. Its resident
// memory is logged every game minute and must stay flat after the warm-up; on its clean exit every
// acknowledged save is in the store; the sanitizer build's LeakSanitizer fails the exit on a leak.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "SaveLog.h"
#include "platform/desktop/SqliteStore.h"
#include "support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The sanitizer build plays several times slower; its memory also holds freed blocks in
// quarantine, so only the plain build's resident set is held to the tight bound.
constexpr int kGameMinutes = kSanitized ? 6 : 30;
constexpr int kWarmUpMinutes = 3;
constexpr long kGrowthBoundKiB = kSanitized ? 512 * 1024 : 8 * 1024;

struct Minute {
    long resident = 0;
    std::map<std::string, int> counts;
};

TEST(SoakTest, HalfAnHourOfPlayKeepsMemoryFlatAndLosesNoSave) {
    const fs::path dataDir = fs::temp_directory_path() / ("pinfish-soak-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const auto run = testing_support::runTool(
        "pinfish", {"--headless", "--scene", "MainGame_New", "--autoplay", "--log-saves", "--seed", "11",
                    "--data-dir", dataDir.string(), "--seconds", std::to_string(kGameMinutes * 60 + 1)});
    ASSERT_EQ(run.exitCode, 0) << "the run failed (or LeakSanitizer found a leak):\n"
                               << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);

    // "autoplay: minute 5, resident 75180 KiB, plays 6, completes 5, ..."
    std::map<int, Minute> minutes;
    const std::regex minuteLine(R"(autoplay: minute (\d+), resident (\d+) KiB((, [a-z ]+ \d+)+))");
    const std::regex count(R"(, ([a-z ]+) (\d+))");
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, minuteLine)) continue;
        Minute& minute = minutes[std::stoi(m[1].str())];
        minute.resident = std::stol(m[2].str());
        const std::string rest = m[3].str();
        for (auto it = std::sregex_iterator(rest.begin(), rest.end(), count); it != std::sregex_iterator();
             ++it)
            minute.counts[(*it)[1].str()] = std::stoi((*it)[2].str());
    }
    ASSERT_EQ(int(minutes.size()), kGameMinutes) << run.err.substr(0, 2000);
    const long warm = minutes.at(kWarmUpMinutes).resident;
    long highest = warm;
    for (const auto& [n, minute] : minutes)
        if (n >= kWarmUpMinutes) highest = std::max(highest, minute.resident);
    const Minute& last = minutes.rbegin()->second;
    std::printf(
        "soak: %d game minutes, memory before/after: %ld / %ld KiB (highest %ld, bound +%ld), "
        "plays %d, completes %d, fails %d, retries %d, chests %d, pauses %d, fish pages %d\n",
        kGameMinutes, warm, last.resident, highest, kGrowthBoundKiB, last.counts.at("plays"),
        last.counts.at("completes"), last.counts.at("fails"), last.counts.at("retries"),
        last.counts.at("chests"), last.counts.at("pauses"), last.counts.at("fish pages"));
    EXPECT_LE(highest - warm, kGrowthBoundKiB) << "resident memory grows after the warm-up";
    EXPECT_GT(last.counts.at("completes"), 3);
    EXPECT_GT(last.counts.at("retries"), 0);
    EXPECT_GT(last.counts.at("pauses") + last.counts.at("fish pages"), 0);
    if (kGameMinutes >= 20) {
        EXPECT_GT(last.counts.at("fails"), 0);
        EXPECT_GT(last.counts.at("chests"), 0);
    }

    // Every acknowledged write of the run reopens with its last value.
    std::map<std::string, std::string> acknowledged;
    std::vector<std::string> pending;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        if (line.rfind("save ", 0) == 0 || line.rfind("delete ", 0) == 0) {
            pending.push_back(line);
        } else if (line.rfind("saved", 0) == 0 || line.rfind("deleted ", 0) == 0) {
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
        const bool deleted = write.rfind("delete ", 0) == 0;
        if (deleted ? it != saved.end() : it == saved.end() || it->second != write) {
            ++lost;
            ADD_FAILURE() << key << ": acknowledged " << write << ", reopens as "
                          << (it == saved.end() ? std::string("missing") : it->second);
        }
    }
    std::printf("soak: %zu saved keys acknowledged, %d lost\n", acknowledged.size(), lost);
    store.reset();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

}  // namespace
