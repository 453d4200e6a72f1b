// The back key: offline it toggles the game's own exit popup; with a connection and an exit link
// the web view's exit page takes it.
#include "engine/input/Input.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/ExitPopHandler.h"
#include "services/ServiceSettings.h"
#include "services/WebViewController.h"
#include "support/PopupsSupport.h"

namespace {

using popups_test::PopupsScene;

// Presses the back key over the launch scene and compares what is on screen with the handler's own
// open flag. The connection and the ExitLink setting decide which exit prompt answers, and the
// tests change them through the network and the manager's settings. What reaches the platform is
// read from the calls the bridge recorded.
class ExitPopup : public PopupsScene {
  protected:
    void SetUp() override {
        PopupsScene::SetUp();
        launchPastTheSplash();
    }
    bool open() { return game::ExitPopHandler::instance()->isNativeExitOpened; }
};

TEST_F(ExitPopup, OfflineBackOpensThenClosesItAndItsNoButtonClosesIt) {
    ASSERT_NE(game::ExitPopHandler::instance(), nullptr);
    EXPECT_FALSE(shown("ExitInNoNet"));
    pressBack();
    EXPECT_TRUE(shown("ExitInNoNet"));
    EXPECT_TRUE(open());
    pressBack();
    EXPECT_FALSE(shown("ExitInNoNet"));
    EXPECT_FALSE(open());

    pressBack();
    advanceSeconds(0.3);
    // At 0.3 s the popup is up but its buttons are still at almost no size; by 1.2 s in all the No
    // button can be tapped.
    EXPECT_LT(scaleOf("ExitNoBtn"), 0.01f) << "the buttons grow in after their delay";
    advanceSeconds(0.9);
    ASSERT_TRUE(tapObject("ExitNoBtn"));
    EXPECT_FALSE(shown("ExitInNoNet"));
    EXPECT_FALSE(open());
    // No only closes the popup; the leave call belongs to the Yes button.
    EXPECT_EQ(bridge.count("leaveGame()"), 0);
}

TEST_F(ExitPopup, ItsYesButtonLeavesTheGame) {
    pressBack();
    // The same 1.2 s as above, for the buttons to grow in before the tap.
    advanceSeconds(1.2);
    ASSERT_TRUE(tapObject("ExitYesBtn"));
    EXPECT_EQ(bridge.count("leaveGame()"), 1);
}

TEST_F(ExitPopup, WithAConnectionAndAnExitLinkTheWebViewTakesTheKey) {
    ASSERT_NE(game::WebViewController::instance(), nullptr);
    manager->settings.ExitLink = "https://pinfish.example.com/exit";
    network.setReachable(true);
    // Drops what was recorded so far, so the counts below come from the presses alone.
    bridge.clear();
    pressBack();
    EXPECT_FALSE(shown("ExitInNoNet"));
    EXPECT_FALSE(open());
    EXPECT_EQ(bridge.count("showExitView(https://pinfish.example.com/exit, " +
                           game::ServiceSettings::get().applicationId + ")"),
              1);
    EXPECT_TRUE(game::WebViewController::instance()->showExitView) << "the exit page stays open";
    pressBack();
    EXPECT_EQ(bridge.count("hideWebView()"), 1) << "the next press closes it";
    EXPECT_FALSE(shown("ExitInNoNet"));

    // Without a link the game's own popup answers even online.
    manager->settings.ExitLink.clear();
    // The web page was closed by the press before and the network is still up, so the missing link
    // alone sends this press to the game's popup.
    pressBack();
    EXPECT_TRUE(shown("ExitInNoNet"));
}

}  // namespace
