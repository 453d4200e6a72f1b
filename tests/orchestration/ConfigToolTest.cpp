/*
 * Runs the pinfish-config command on a common and a menu document, in that order, and checks its
 * exit code, the JSON on its output and the log lines on its error stream. A document that cannot
 * be parsed still gives exit code 0 and prints defaults, while missing files or arguments give 2.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RemoteTestSupport.h"
#include "state/LogText.h"
#include "support/ToolRun.h"

namespace {

using testing_support::orchestrationData;
using testing_support::runTool;

TEST(ConfigToolTest, PrintsEverySettingTheDocumentsFill) {
    auto run = runTool("pinfish-config", {orchestrationData("common-full.xml").string(),
                                          orchestrationData("menu-full.xml").string()});
    // Stops here on failure, because parsing output that is not JSON would throw and hide the
    // tool's own message.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["IsXmlDataLoaded"], true);
    EXPECT_EQ(j["RotationAdsList"], nlohmann::json({4, 2, 5}));
    EXPECT_EQ(j["AdDelay"], 45);
    EXPECT_EQ(j["IsFBAdsOn"], 1);
    EXPECT_EQ(j["LsAdDelay"], 2.5);
    EXPECT_EQ(j["AdInPages"], nlohmann::json({0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(j["MenuAdLinkTo"], nlohmann::json({"https://store.test/other-game", "https://store.test/a",
                                                 "https://store.test/d"}));
    EXPECT_EQ(j["MgLinkToList"].size(), 3u);
    // One null for each of the three menu links: the list has its full length although no picture
    // is loaded.
    EXPECT_EQ(j["MenuAdTextures"], nlohmann::json({nullptr, nullptr, nullptr}));  // nothing is downloaded
    EXPECT_TRUE(j["MiniGameAdsDownloadedIndexList"].empty());
    // The game's own settings: a casual portrait game.
    EXPECT_THAT(j["MenuAdUrl"].get<std::string>(), ::testing::EndsWith("/ads2018/Casual.xml"));
    EXPECT_NE(run.err.find(game::LogText::readingXmlData), std::string::npos);
}

TEST(ConfigToolTest, BrokenCommonDocumentPrintsTheDefaults) {
    // The process id keeps test runs that go on at the same time from sharing a file.
    const auto broken = std::filesystem::temp_directory_path() /
                        ("pinfish-config-broken-" + std::to_string(::getpid()) + ".xml");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool opens it.
    std::ofstream(broken) << "<GameData><Coins";
    auto run = runTool("pinfish-config", {broken.string(), orchestrationData("menu-full.xml").string()});
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // file behind.
    std::filesystem::remove(broken);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["IsXmlDataLoaded"], false);
    EXPECT_EQ(j["RotationAdsList"], nlohmann::json({1, 2, 3}));
    EXPECT_EQ(j["AdInPages"], nlohmann::json({1, 0, 0, 4, 0, 6}));
    EXPECT_EQ(j["AdDelay"], 90);
    EXPECT_NE(run.err.find("Error loading"), std::string::npos);
}

TEST(ConfigToolTest, MissingFileOrArgumentsFail) {
    EXPECT_EQ(runTool("pinfish-config", {"/nonexistent/common.xml", "/nonexistent/menu.xml"}).exitCode, 2);
    EXPECT_EQ(runTool("pinfish-config", {}).exitCode, 2);
}

}  // namespace
