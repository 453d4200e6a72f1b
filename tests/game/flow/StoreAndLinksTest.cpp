// Store page round trip, store-page links and the link settings.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "screens/ScreenPages.h"
#include "services/LinkSettings.h"

namespace flow_test {
namespace {

using game::LinkSettings;

// Each test starts in the Menu scene. A settings override is set through a static call and would
// outlive the test object, so TearDown drops it before the next test reads the settings.
class StoreAndLinksTest : public FlowSceneTest {
  protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        loadScene("Menu");
        step(2);
    }
    void TearDown() override {
        LinkSettings::override(std::nullopt);
        FlowSceneTest::TearDown();
    }
};

TEST_F(StoreAndLinksTest, CloseStoreReturnsToThePageOpenStoreRecorded) {
    // With -1 nothing is recorded and closing must fall back to page 5; 0 is a real page index, so
    // it must come back as 0 and not count as unset.
    struct Case {
        int openedFrom;  // -1: the store was never opened with a page
        int backTo;
    };
    for (const Case c : {Case{-1, 5}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.openedFrom);
        // The cases share one scene, so the record is cleared each time. Page 1 is none of the
        // expected results (5, 2, 0), so a CloseStore that does nothing fails.
        handler().flow.pageBeforeStore = -1;
        handler().pageSwitch.show(1);
        step(2);
        if (c.openedFrom >= 0) {
            handler().flow.OpenStore(c.openedFrom);
            step(2);
            EXPECT_TRUE(pageShown(game::ScreenPages::kStorePage));
        }
        handler().flow.CloseStore();
        // Pages tween out before they hide.
        advanceSeconds(1);
        EXPECT_EQ(handler().pageSwitch.currentPageIndex, c.backTo);
        EXPECT_TRUE(pageShown(c.backTo));
        EXPECT_FALSE(pageShown(game::ScreenPages::kStorePage));
    }
}

TEST_F(StoreAndLinksTest, OpenLinkOpensTheStorePageOfTheAppId) {
    LinkSettings settings;
    settings.storePagePrefix = "https://store.example/details?id=";
    LinkSettings::override(settings);
    handler().flow.OpenLink("com.example.game");
    // An empty id, or one with query, space, path or fragment characters, must open nothing: the
    // list below holds just the one good link.
    for (const char* bad : {"", "a&b=c", "x y", "com.example/../other", "id#frag"})
        handler().flow.OpenLink(bad);
    EXPECT_EQ(links.opened(), std::vector<std::string>{"https://store.example/details?id=com.example.game"});
}

TEST_F(StoreAndLinksTest, TheBundledSettingsGiveAStoreDetailsPrefix) {
    const std::string& prefix = LinkSettings::get().storePagePrefix;
    EXPECT_TRUE(prefix.starts_with("https://"));
    EXPECT_TRUE(prefix.ends_with("?id=")) << prefix;
    EXPECT_EQ(LinkSettings::get().houseAdLinks.size(), 6u);
}

TEST(LinkSettingsTest, ReadsItsMembersAndRefusesBadOnes) {
    std::string error;
    auto both = LinkSettings::fromJsonText(
        R"({"storePagePrefix": "https://s/?id=", "houseAdLinks": ["a", "b"]})", error);
    ASSERT_TRUE(both) << error;
    EXPECT_EQ(both->storePagePrefix, "https://s/?id=");
    EXPECT_EQ(both->houseAdLinks, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(both->storePageOf("x.y"), "https://s/?id=x.y");

    // Missing members are valid and take defaults, whereas a member present with a wrong type or
    // an empty prefix is refused below.
    auto none = LinkSettings::fromJsonText("{}", error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->storePagePrefix, LinkSettings::kDefaultStorePagePrefix);
    EXPECT_TRUE(none->houseAdLinks.empty());

    for (const char* bad :
         {"", "[1]", "{\"storePagePrefix\": 3}", "{\"storePagePrefix\": \"\"}", "{\"houseAdLinks\": \"a\"}",
          "{\"houseAdLinks\": [1]}", "{\"storePagePrefix\": "}) {
        SCOPED_TRACE(bad);
        // Cleared so that a message left by the previous input cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(LinkSettings::fromJsonText(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace flow_test
