/*
 * Checks how analytics events are written to a JSON lines file and how the game's static logging
 * call finds its target. The file tests write through JsonLinesAnalytics into a fresh folder, then
 * read the lines back and parse them, so they judge what is really on disk. A fixed time source
 * makes the time field predictable. The network test uses a fake instead and shows that events
 * reach it only while it is installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Services.h"
#include "platform/FakeAnalytics.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "services/Network.h"

using platform::JsonLinesAnalytics;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty list, so callers check the size or emptiness before
// using an element.
std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. Anything left under the same name is removed first, since the writer
        // appends.
        dir = fs::path(::testing::TempDir()) /
              ("pinfish-analytics-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "analytics.jsonl";
    }
    void TearDown() override { fs::remove_all(dir); }

    static JsonLinesAnalytics::TimeSource fixedTime() {
        return [] { return std::string("2026-12-23T01:00:00Z"); };
    }

    fs::path dir;
    fs::path file;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineAppendedToWhatIsThere) {
    {
        // The inner scope destroys the first writer before the second one opens the same file, as
        // between two runs of the game.
        JsonLinesAnalytics analytics(file, 1u << 20, fixedTime());
        analytics.logEvent("level_start", {{"level", "3"}, {"mode", "normal"}});
    }
    JsonLinesAnalytics later(file, 1u << 20, fixedTime());  // a second run appends
    // These values are hard to store on one line: a line break and quotes that need escaping, two
    // bytes that are not valid UTF-8, and a repeated key, where the last value wins.
    later.logEvent(
        "odd",
        {{"text", "two\nlines \"quoted\""}, {"bad", std::string("\xff\xfe", 2)}, {"k", "1"}, {"k", "2"}});
    // An event without a name is not written, and it does not count as dropped either: the file
    // has two lines and dropped() stays 0.
    later.logEvent("", {{"ignored", "yes"}});

    auto got = lines(file);
    ASSERT_EQ(got.size(), 2u);
    auto first = nlohmann::json::parse(got[0]);
    EXPECT_EQ(first["time"], "2026-12-23T01:00:00Z");
    EXPECT_EQ(first["event"], "level_start");
    EXPECT_EQ(first["parameters"], (nlohmann::json{{"level", "3"}, {"mode", "normal"}}));
    auto second = nlohmann::json::parse(got[1]);
    EXPECT_EQ(second["parameters"]["text"], "two\nlines \"quoted\"");
    EXPECT_EQ(second["parameters"]["bad"], "\xEF\xBF\xBD\xEF\xBF\xBD");  // replacement characters
    EXPECT_EQ(second["parameters"]["k"], "2");
    EXPECT_EQ(later.dropped(), 0);
}

TEST_F(AnalyticsTest, AFullFileIsRolledOverAndTheNewestEventsKept) {
    // A limit of 300 bytes is small enough that ten events force a roll-over to the ".1" file. The
    // size check allows 80 bytes above it.
    JsonLinesAnalytics analytics(file, 300, fixedTime());
    for (int i = 0; i < 10; ++i) analytics.logEvent("tick", {{"n", std::to_string(i)}});
    ASSERT_TRUE(fs::exists(dir / "analytics.jsonl.1"));
    EXPECT_LE(fs::file_size(file), 300u + 80u);
    auto current = lines(file);
    auto old = lines(dir / "analytics.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(old.empty());
    EXPECT_EQ(nlohmann::json::parse(current.back())["parameters"]["n"], "9");
    // The two files must join without a gap. If the current file holds 3 events, 7 to 9, the old
    // one has to end with 9 - 3 = 6.
    EXPECT_EQ(nlohmann::json::parse(old.back())["parameters"]["n"],
              std::to_string(9 - static_cast<int>(current.size())));
}

TEST_F(AnalyticsTest, AnUnwritableFileDropsEventsWithoutFailing) {
    fs::create_directories(file);  // a folder where the file should be
    JsonLinesAnalytics analytics(file, 1u << 20, fixedTime());
    analytics.logEvent("a", {});
    analytics.logEvent("b", {});
    EXPECT_EQ(analytics.dropped(), 2);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST(NetworkAnalyticsTest, EventsGoToTheAnalyticsTheAppSet) {
    // Of the three events only the middle one is logged while the fake is installed, so exactly
    // one may arrive; the call after the scope shows that leaving it uninstalls the fake.
    game::Network::logEvent("before", {{"x", "1"}});  // nothing set: dropped quietly
    platform::FakeAnalytics fake;
    {
        app::InstalledServices services{{.analytics = &fake}};
        game::Network::logEvent("level_start", {{"level", "4"}});
    }
    game::Network::logEvent("after", {});
    ASSERT_EQ(fake.events().size(), 1u);
    EXPECT_EQ(fake.count("level_start"), 1);
    EXPECT_EQ(fake.parameter("level_start", "level"), "4");
}

TEST(JsonLinesAnalyticsClockTest, UtcTimeHasTheIsoShape) {
    const std::string t = JsonLinesAnalytics::utcNow();
    // The shape is YYYY-MM-DDTHH:MM:SSZ: 10 characters of date, the T at index 10, 8 of time and
    // the Z make 20.
    ASSERT_EQ(t.size(), 20u) << t;
    EXPECT_EQ(t[4], '-');
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t.back(), 'Z');
}

}  // namespace
