// The web-view pages through the phone bridge: preloading, toasts, the back key and the
// activity's messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "services/WebViewController.h"
#include "state/LogText.h"

namespace {

using game::WebViewController;
using Calls = std::vector<std::string>;

class WebViewControllerTest : public services_test::ServicesFixture {
  protected:
    // The order matters: the base sets default settings, which this override then replaces, and
    // the links, settings and input systems are all in place before the controller is made.
    void SetUp() override {
        ServicesFixture::SetUp();
        host.ad.ExitLink = "https://pinfish.example.com/exit";
        host.ad.MgLink = "https://pinfish.example.com/more";
        game::ServiceSettings settings;
        settings.applicationId = "com.pinfish.test";
        game::ServiceSettings::override(settings);
        // The back key reaches the controller only through the UI system's route.
        input = &engine().addSystem<engine::Input>(&engine().clock(), nullptr);
        engine().addSystem<engine::UiSystem>(engine(), input);
        web = make<WebViewController>();
        // Drops the calls made while the controller started, so each test compares only its own.
        // The listener the controller registered is kept.
        bridge.clear();
    }
    // The key goes down and up in separate frames, so the next call is seen as a new press and not
    // as a key still held.
    void pressBack() {
        input->injectKeyDown(engine::Key::Back);
        step();
        input->injectKeyUp(engine::Key::Back);
        step();
    }
    std::string lastTaker() { return engine::UiSystem::of(engine())->backKey().lastTaker(); }

    services_test::LinksHost host;
    engine::Input* input = nullptr;
    WebViewController* web = nullptr;
};

TEST_F(WebViewControllerTest, StartingSetsTheToastObjectAndListensToTheActivity) {
    platform::FakePhoneBridge fresh;
    {
        // Only the bridge is swapped, and only for this block; the second controller is made while
        // the fresh one is installed, so any call it made would be recorded there.
        app::InstalledServices freshBridge{[&](app::Services& s) { s.bridge = &fresh; }};
        auto* other = make<WebViewController>();
        (void)other;
        // The run's controller is already there: a later copy leaves the bridge to it.
        EXPECT_TRUE(fresh.calls.empty());
    }
    EXPECT_EQ(WebViewController::instance(), web);
    EXPECT_EQ(bridge.listener(), web);
}

TEST_F(WebViewControllerTest, PreloadAndToastCallTheActivityInOrder) {
    web->LoadDummyUrls();
    web->ShowToastMsg("Saved!");
    EXPECT_EQ(bridge.calls, (Calls{"LoadDummyExitView(https://pinfish.example.com/exit)",
                                   "LoadDummyMoreGamesView(https://pinfish.example.com/more)",
                                   "ShowToastMessage(Saved!)"}));
    EXPECT_TRUE(log.has(game::LogText::toastShown));
}

// The first key finds More Games open and hides it, the second finds nothing open and brings up
// the exit page, and the third hides that page. Both flags are checked after each key because they
// decide what the next one does.
TEST_F(WebViewControllerTest, ThreeBackKeysCloseMoreGamesOpenTheExitPageAndCloseIt) {
    web->ShowMoreGames();
    EXPECT_TRUE(web->showWebView);
    struct Step {
        std::string call;
        bool showWebView, showExitView;
    };
    const std::vector<Step> steps = {
        {"hideWebView()", false, false},
        {"showExitView(https://pinfish.example.com/exit, com.pinfish.test)", false, true},
        {"hideWebView()", false, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("back key " + std::to_string(i + 1));
        // Also discards the call that opened More Games, so each press must account for exactly
        // one call.
        bridge.clear();
        pressBack();
        EXPECT_EQ(bridge.calls, Calls{steps[i].call});
        EXPECT_EQ(web->showWebView, steps[i].showWebView);
        EXPECT_EQ(web->showExitView, steps[i].showExitView);
    }
}

// An open page is over the whole game, so it takes the key first; otherwise, where nothing else
// answers, the exit page is the exit prompt with a connection and an exit link.
TEST_F(WebViewControllerTest, TheBackKeyComesHereOnlyForAnOpenPageOrAnExitPageToOpen) {
    struct Case {
        const char* what;
        bool connected;
        bool pageOpen;
        std::string exitLink;
        std::string call;  // what the press does, "" for nothing
        std::string taker;
    };
    // The taker tells which route answered: "above the UI" for closing an open page, which needs
    // neither connection nor link, "below the UI" for opening the exit page, which needs both, and
    // "nothing" when the key is left alone.
    const std::vector<Case> cases = {
        {"connected", true, false, "https://x.example/exit",
         "showExitView(https://x.example/exit, com.pinfish.test)", "below the UI"},
        {"offline, a page open", false, true, "https://x.example/exit", "hideWebView()", "above the UI"},
        {"a page open, no exit link", true, true, "", "hideWebView()", "above the UI"},
        {"offline, nothing open", false, false, "https://x.example/exit", "", "nothing"},
        {"no exit link", true, false, "", "", "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reachability.setReachable(c.connected);
        host.ad.ExitLink = c.exitLink;
        // The flags are set directly, which makes no bridge call, and both are set every time
        // because the first case leaves the exit page marked as open.
        web->showWebView = c.pageOpen;
        web->showExitView = false;
        bridge.clear();
        pressBack();
        EXPECT_EQ(bridge.calls, c.call.empty() ? Calls{} : Calls{c.call});
        EXPECT_EQ(lastTaker(), c.taker);
    }
}

TEST_F(WebViewControllerTest, MessagesFromTheActivity) {
    auto* activity = bridge.listener();
    ASSERT_NE(activity, nullptr);

    activity->OpenLink("com.other.game");
    EXPECT_TRUE(log.has(game::LogText::openLink + std::string("com.other.game")));
    ASSERT_EQ(links.opened().size(), 1u);
    EXPECT_NE(links.opened()[0].find("com.other.game"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // bare application id was turned into an https address.
    EXPECT_EQ(links.opened()[0].rfind("https://", 0), 0u);
    // An id that would add to the address opens nothing.
    activity->OpenLink("x&evil=1");
    // Still the one request from the valid id: the bad one is stopped before the link opener is
    // even asked.
    EXPECT_EQ(links.requested().size(), 1u);

    web->ShowMoreGames();
    // Marks the exit page open as well, so the closing message has to clear both flags and not
    // just the one for More Games.
    web->showExitView = true;
    activity->WebViewClosed();
    EXPECT_FALSE(web->showWebView);
    EXPECT_FALSE(web->showExitView);

    bridge.clear();
    activity->ExitApp();
    EXPECT_TRUE(log.has(game::LogText::exitApp));
    EXPECT_EQ(bridge.calls, Calls{"leaveGame()"});
}

// Taking the host away leaves no source for the links, while the application id still comes from
// the service settings; hence the empty first argument in the expected call.
TEST_F(WebViewControllerTest, WithoutARemoteHostThePagesOpenWithEmptyLinksAndTheBackKeyIsNotTaken) {
    game::RemoteConfigHost::clearInstance(&host);
    web->ShowMoreGames();
    EXPECT_EQ(bridge.calls, Calls{"showMoreGamesView(, com.pinfish.test)"});
    // With the page still marked open the back key would go to closing it. Cleared, the press
    // tests the exit page alone: the network is reachable, so only the absent link holds it back.
    web->showWebView = false;
    bridge.clear();
    pressBack();
    EXPECT_TRUE(bridge.calls.empty()) << "no exit link: the exit page is not the prompt";
}

}  // namespace
