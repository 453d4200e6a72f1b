// assets/settings/test-ads.json: what it may say, the errors for what it may not, and the shipped file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentPaths.h"
#include "platform/desktop/LocalTestAdSettings.h"
#include "support/LogLines.h"

namespace {

using platform::LocalTestAdSettings;
using V = platform::LocalTestAdNetworkSettings::Validation;

// The values for primary differ from the defaults wherever a default is visible here: loadSeconds
// 0.25 and fillRate 0.5 against 1.0. A key that was accepted but never stored would therefore show
// up below.
TEST(LocalTestAdSettings, ReadsEveryKeyAndDefaultsTheRest) {
    std::string error;
    auto s = LocalTestAdSettings::fromJsonText(R"({
        "seed": 9,
        "networks": {
          "primary": { "loadSeconds": 0.25, "interstitial": { "fillRate": 0.5, "failFirst": 2 },
                       "closeButtonSeconds": 1, "rewardedSeconds": 8,
                       "reward": { "type": "gems", "amount": 4 }, "validation": "fails" },
          "secondary": { "rewarded": { "fillRate": 0 } }
        } })",
                                               error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->seed, 9u);
    const auto p = s->of("primary");
    EXPECT_EQ(p.loadSeconds, 0.25);
    EXPECT_EQ(p.interstitial.fillRate, 0.5);
    EXPECT_EQ(p.interstitial.failFirst, 2);
    // The primary entry has no rewarded block, so that slot keeps the default of 1.0 even though
    // interstitial beside it was set to 0.5.
    EXPECT_EQ(p.rewarded.fillRate, 1.0);
    EXPECT_EQ(p.closeButtonSeconds, 1);
    EXPECT_EQ(p.rewardedSeconds, 8);
    EXPECT_EQ(p.reward.type, "gems");
    EXPECT_EQ(p.reward.amount, 4);
    EXPECT_EQ(p.validation, V::Fails);
    const auto sec = s->of("secondary");
    // Zero is a real setting and must survive as written; treating it like an absent value would
    // bring back 1.0.
    EXPECT_EQ(sec.rewarded.fillRate, 0);
    EXPECT_EQ(sec.loadSeconds, 1.0);
    // of() also answers for a network the document never lists, and that answer is a full set of
    // defaults.
    EXPECT_EQ(s->of("unlisted").interstitial.fillRate, 1.0);
}

// One fault refuses the whole document. The messages are compared in full, so their wording, the
// dotted path from the root and the order of the known keys are all fixed here: adding a key to
// the settings means extending the "known" lists in these rows.
TEST(LocalTestAdSettings, BadDocumentsNameTheirFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The rows go from the outside in: syntax, the root, its keys, then a network's fields. The
    // same 1.5 fails in two ways: as a fillRate it is above the upper bound of 1, as a failFirst
    // it is not a whole number.
    const Case cases[] = {
        {"{",
         "malformed JSON at line 1, column 2: syntax error while parsing object key - unexpected end of "
         "input; expected string literal"},
        {"[]", "expected an object, got a list"},
        {R"({"sead": 1})", "field \"sead\": unknown key \"sead\" (known: seed, networks)"},
        {R"({"seed": -1})", "field \"seed\": expected a whole number from 0, got the number -1"},
        {R"({"networks": []})", "field \"networks\": expected an object, got a list"},
        {R"({"networks": {"primary": 3}})",
         "field \"networks.primary\": expected an object, got the number 3"},
        {R"({"networks": {"primary": {"loadSecs": 1}}})",
         "field \"networks.primary.loadSecs\": unknown key \"loadSecs\" (known: loadSeconds, interstitial, "
         "rewarded, closeButtonSeconds, rewardedSeconds, reward, validation)"},
        {R"({"networks": {"primary": {"loadSeconds": "1"}}})",
         "field \"networks.primary.loadSeconds\": expected a number, got the text \"1\""},
        {R"({"networks": {"primary": {"loadSeconds": -1}}})",
         "field \"networks.primary.loadSeconds\": expected a number from 0 to 600, got the number -1"},
        {R"({"networks": {"primary": {"interstitial": {"fillRate": 1.5}}}})",
         "field \"networks.primary.interstitial.fillRate\": expected a number from 0 to 1, got the number "
         "1.5"},
        {R"({"networks": {"x": {"rewarded": {"failFirst": 1.5}}}})",
         "field \"networks.x.rewarded.failFirst\": expected a whole number, got the number 1.5"},
        {R"({"networks": {"x": {"reward": {"type": 2}}}})",
         "field \"networks.x.reward.type\": expected a text, got the number 2"},
        {R"({"networks": {"x": {"validation": "maybe"}}})",
         "field \"networks.x.validation\": \"maybe\" is not one of none, succeeds, fails"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each row, so a message left by the row before cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(LocalTestAdSettings::fromJsonText(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

// Unlike fromJsonText, load() hands back settings whatever happens; the log is where a problem is
// told.
TEST(LocalTestAdSettings, AMissingOrBadFileGivesTheDefaultsAndSaysWhy) {
    const auto dir = std::filesystem::temp_directory_path() / ("pinfish-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "test-ads.json";
    {
        testing_support::LogLines log;
        // Nothing has been written to this path yet, which makes this the missing file case.
        const auto s = LocalTestAdSettings::load(file);
        EXPECT_EQ(s.networks.size(), 0u);
        EXPECT_TRUE(log.contains("no " + file.string()));
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load() reads it.
    std::ofstream(file) << R"({"networks": {"primary": {"interstitial": {"fillRate": 2}}}})";
    {
        testing_support::LogLines log;
        const auto s = LocalTestAdSettings::load(file);
        EXPECT_EQ(s.of("primary").interstitial.fillRate, 1.0);
        EXPECT_TRUE(
            log.has(file.string() +
                    ": field \"networks.primary.interstitial.fillRate\": expected a number from 0 to 1, got "
                    "the number 2; the test ad networks use their defaults"));
    }
    std::filesystem::remove_all(dir);
}

TEST(LocalTestAdSettings, TheShippedFileLoadsWithBothNetworks) {
    const auto file = engine::ContentPaths::bundled().root / "settings" / "test-ads.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // Parsed with fromJsonText and not load(), because load() would turn a broken file into
    // defaults and a log line, while here the error has to fail the test.
    const auto s = LocalTestAdSettings::fromJsonText(text.str(), error);
    ASSERT_TRUE(s) << error;
    // Looks in the map itself: of() gives defaults for an unlisted name and would hide a missing
    // entry.
    EXPECT_TRUE(s->networks.count("primary"));
    EXPECT_TRUE(s->networks.count("secondary"));
}

}  // namespace
