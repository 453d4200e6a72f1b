// assets/settings/services.json: the identifiers it may give, the faults it may not have, and the
// shipped file.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SettingsFile.h"
#include "services/ServiceSettings.h"

namespace {

using game::ServiceSettings;

TEST(ServiceSettingsTest, ReadsItsMembersAndKeepsTheBuiltInOnesItLeavesOut) {
    std::string error;
    // Three members are given. The two identifiers compared at the end are left out, so they have
    // to equal those of a default-made ServiceSettings.
    auto s = ServiceSettings::fromJsonText(R"({"productName": "Fish", "desktopSignInSucceeds": false,
        "achievementIds": ["a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"]})",
                                           error);
    // The result is empty on a fault, so it has to be tested before it is dereferenced. The reason
    // goes into `error`.
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->productName, "Fish");
    EXPECT_FALSE(s->desktopSignInSucceeds);
    EXPECT_EQ(s->achievementIds[9], "a9");
    EXPECT_EQ(s->leaderboardId, ServiceSettings{}.leaderboardId);
    EXPECT_EQ(s->applicationId, ServiceSettings{}.applicationId);
}

TEST(ServiceSettingsTest, BadDocumentsNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A list of the wrong length is reported as a whole. The fifth case has exactly ten entries,
    // so it passes the length check and the fault is pinned to element [9]. An empty text is
    // refused for an identifier even though its type is right.
    const Case cases[] = {
        {"[]", "expected an object, got a list"},
        {R"({"leaderboardId": ""})", "field \"leaderboardId\": expected a non-empty text, got the text \"\""},
        {R"({"productName": 4})", "field \"productName\": expected a text, got the number 4"},
        {R"({"achievementIds": ["a", "b"]})",
         "field \"achievementIds\": expected a list of 10 non-empty texts, got a list"},
        {R"({"achievementIds": ["a", "b", "c", "d", "e", "f", "g", "h", "i", 10]})",
         "field \"achievementIds[9]\": expected a text, got the number 10"},
        {R"({"desktopSignInSucceeds": "yes"})",
         "field \"desktopSignInSucceeds\": expected true or false, got the text \"yes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ServiceSettings::fromJsonText(c.text, error));
        // The text is compared exactly, so rewording a message in the reader means changing it
        // here too.
        EXPECT_EQ(error, c.error);
    }
}

TEST(ServiceSettingsTest, TheShippedFileReads) {
    std::string why, error;
    // Finding and reading the file fails through `why`, and parsing it fails through `error`, so
    // the output tells the two apart.
    const auto text = engine::readSettingsText(engine::bundledSettingsFile("services.json"), why);
    ASSERT_TRUE(text) << why;
    const auto s = ServiceSettings::fromJsonText(*text, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->achievementIds.size(), ServiceSettings::kAchievementCount);
}

}  // namespace
