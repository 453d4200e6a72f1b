// The rate and like buttons of the main menu page, with the launch scene's popups kept over the menu.
#include "engine/ui/Button.h"
#include "orchestration/popups/RatePopHandler.h"
#include "state/LogText.h"
#include "support/LogLines.h"
#include "support/PopupsSupport.h"

namespace {

using popups_test::PopupsScene;
namespace keys = game::SavedKeys;

// Taps the main menu's rate and like buttons after a real change from the launch scene to the
// menu. Effects are read where they land: the popup on screen, the button's interactable state,
// the log, the prefs and the calls the bridge recorded.
class MenuButtons : public PopupsScene {
  protected:
    void SetUp() override {
        PopupsScene::SetUp();
        launchPastTheSplash();
        manager->settings.ShareUrl = "https://pinfish.example.com/share";
        loadScene("Menu");
        advanceSeconds(0.5);
        ASSERT_TRUE(shown("MainMenuPage"));
    }
    engine::Button* button(std::string_view name) {
        // Null when the object is absent or carries no Button.
        auto* o = object(name);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
};

TEST_F(MenuButtons, TheRateButtonOpensThePromptAndIsSpentOnceRated) {
    ASSERT_NE(button("RateBtn"), nullptr);
    EXPECT_TRUE(button("RateBtn")->interactable());
    ASSERT_TRUE(tapObject("RateBtn"));
    ASSERT_TRUE(shown("RatePopup")) << "with no other condition (offline, level not listed)";
    advanceSeconds(0.6);
    ASSERT_TRUE(tapObject("RateStar5"));
    ASSERT_TRUE(tapObject("RateRateBtn"));
    EXPECT_FALSE(shown("RatePopup"));
    EXPECT_FALSE(button("RateBtn")->interactable());
    // The tap still has to land on the spent button; only the popup check shows that nothing came
    // of it.
    ASSERT_TRUE(tapObject("RateBtn"));
    EXPECT_FALSE(shown("RatePopup")) << "a spent rate button opens nothing";
}

TEST_F(MenuButtons, TheLikeButtonReportsItsEventOnceAndSharesOnEveryPress) {
    // Made before the taps, so that it is there when their lines are written.
    testing_support::LogLines log;
    ASSERT_TRUE(tapObject("LikeBtn"));
    ASSERT_TRUE(tapObject("LikeBtn"));
    EXPECT_EQ(log.count(game::LogText::passEvent + std::string("FBlikeEvent")), 1);
    EXPECT_EQ(game::Prefs::getInt(keys::FBlikeEvent.name), 1);
    int shares = 0;
    // rfind from position 0 matches only at the start of the call, and each match adds one.
    for (const auto& call : bridge.calls) shares += call.rfind("share(", 0) == 0;
    EXPECT_EQ(shares, 2);
}

}  // namespace
