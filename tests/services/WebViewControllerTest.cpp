// The web-view pages through the phone bridge: preloading, toasts, the back key and the
// activity's messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ServicesTestSupport.h"
#include "services/WebViewController.h"

namespace {

using game::WebViewController;
using Calls = std::vector<std::string>;

class WebViewControllerTest : public services_test::ServicesFixture {
  protected:
    // Links and settings are put in place before the controller is made. The override replaces the
    // default one from the base SetUp, so the application id in the expected calls is known.
    void SetUp() override {
        ServicesFixture::SetUp();
        host.ad.ExitLink = "https://pinfish.example.com/exit";
        host.ad.MgLink = "https://pinfish.example.com/more";
        game::ServiceSettings settings;
        settings.applicationId = "com.pinfish.test";
        game::ServiceSettings::override(settings);
        web = make<WebViewController>();
        // Drops the calls made while the controller started, so each test compares only its own.
        bridge.clear();
    }

    services_test::LinksHost host;
    WebViewController* web = nullptr;
};

TEST_F(WebViewControllerTest, StartingSetsTheToastObjectAndListensToTheActivity) {
    platform::FakePhoneBridge fresh;
    game::ServicePlatforms::setBridge(&fresh);
    auto* other = make<WebViewController>();
    (void)other;
    // The run's controller is already there: a later copy leaves the bridge to it.
    EXPECT_TRUE(fresh.calls.empty());
    // The slot holds a raw pointer and the other bridge is local to this test, so the fixture's
    // bridge must be back before that one goes out of scope.
    game::ServicePlatforms::setBridge(&bridge);
    EXPECT_EQ(WebViewController::instance, web);
    EXPECT_EQ(bridge.listener(), web);
}

TEST_F(WebViewControllerTest, PreloadAndToastCallTheActivityInOrder) {
    web->LoadDummyUrls();
    web->ShowToastMsg("Saved!");
    EXPECT_EQ(bridge.calls, (Calls{"LoadDummyExitView(https://pinfish.example.com/exit)",
                                   "LoadDummyMoreGamesView(https://pinfish.example.com/more)",
                                   "ShowToastMessage(Saved!)"}));
    EXPECT_TRUE(log.has("----------- callToShowToastMsg"));
}

TEST_F(WebViewControllerTest, ThreeBackKeysCloseMoreGamesOpenTheExitPageAndCloseIt) {
    web->ShowMoreGames();
    EXPECT_TRUE(web->showWebView);
    // What a single back key must do: the one bridge call it makes and both flags after it.
    struct Step {
        std::string call;
        bool showWebView, showExitView;
    };
    // The flags left by one press decide the next: an open page is hidden, then with nothing open
    // the exit page is shown, then that page is hidden in turn.
    const std::vector<Step> steps = {
        {"hideWebView()", false, false},
        {"showExitView(https://pinfish.example.com/exit, com.pinfish.test)", false, true},
        {"hideWebView()", false, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("back key " + std::to_string(i + 1));
        bridge.clear();
        EXPECT_TRUE(web->TakeBackKey());
        EXPECT_EQ(bridge.calls, Calls{steps[i].call});
        EXPECT_EQ(web->showWebView, steps[i].showWebView);
        EXPECT_EQ(web->showExitView, steps[i].showExitView);
    }
}

TEST_F(WebViewControllerTest, TheBackKeyStaysWithTheGameUnlessItsRuleHolds) {
    struct Case {
        const char* what;
        bool connected;
        bool pageOpen;
        bool exitPopupOpen;
        std::string exitLink;
        bool taken;
    };
    // The key is taken when the exit popup is closed, an exit link is set, and the device is
    // either connected or has a page open. Each refused case breaks one of these conditions.
    const std::vector<Case> cases = {
        {"connected", true, false, false, "https://x.example/exit", true},
        {"offline, a page open", false, true, false, "https://x.example/exit", true},
        {"offline, nothing open", false, false, false, "https://x.example/exit", false},
        {"no exit link", true, false, false, "", false},
        {"the exit popup is open", true, false, true, "https://x.example/exit", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reachability.setReachable(c.connected);
        host.ad.ExitLink = c.exitLink;
        // Both flags are set by hand because a taken key changes them; the first case, for one,
        // opens the exit page.
        web->showWebView = c.pageOpen;
        web->showExitView = false;
        bridge.clear();
        EXPECT_EQ(web->TakeBackKey(c.exitPopupOpen), c.taken);
        // A key left to the game must not reach the bridge at all.
        EXPECT_EQ(bridge.calls.empty(), !c.taken);
    }
}

TEST_F(WebViewControllerTest, MessagesFromTheActivity) {
    // The listener is the controller itself, called here the way the phone's activity would call
    // it.
    auto* activity = bridge.listener();
    ASSERT_NE(activity, nullptr);

    activity->OpenLink("com.other.game");
    EXPECT_TRUE(log.has("---------- OpenLink=com.other.game"));
    ASSERT_EQ(links.opened().size(), 1u);
    EXPECT_NE(links.opened()[0].find("com.other.game"), std::string::npos);
    // rfind with position 0 can only match at the start, so this checks that the link begins with
    // https.
    EXPECT_EQ(links.opened()[0].rfind("https://", 0), 0u);
    // An id that would add to the address opens nothing.
    activity->OpenLink("x&evil=1");
    // Still just the entry from the first link: the refused id never got as far as the opener.
    EXPECT_EQ(links.requested().size(), 1u);

    web->ShowMoreGames();
    // Raised by hand beside the more-games flag, because the closing message does not say which
    // page closed and must reset both.
    web->showExitView = true;
    activity->WebViewClosed();
    EXPECT_FALSE(web->showWebView);
    EXPECT_FALSE(web->showExitView);

    bridge.clear();
    activity->ExitApp();
    EXPECT_TRUE(log.has("----------ExitApp---"));
    EXPECT_EQ(bridge.calls, Calls{"leaveGame()"});
}

TEST_F(WebViewControllerTest, WithoutARemoteHostThePagesOpenWithEmptyLinksAndTheBackKeyIsNotTaken) {
    // Takes the host away while the controller lives on. The host's destructor makes the same call
    // again later, so clearing twice has to do no harm.
    game::RemoteConfigHost::clearCurrent(&host);
    web->ShowMoreGames();
    EXPECT_EQ(bridge.calls, Calls{"showMoreGamesView(, com.pinfish.test)"});
    // Puts the controller back to no page open, so the refusal below comes with the device
    // connected and no host to give an exit link.
    web->showWebView = false;
    EXPECT_FALSE(web->TakeBackKey());
}

}  // namespace
