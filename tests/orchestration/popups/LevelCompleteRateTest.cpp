// The rate prompt after a level on the real level scene: with the network on, the level listed in
// "RateInLvls" and not rated yet, the level-complete page waits until the prompt closes; rated, it
// comes at once.
#include "levelplay/GameManager.h"
#include "screens/UiHandler.h"
#include "support/PopupsSupport.h"

namespace {

using popups_test::PopupsScene;
namespace keys = game::SavedKeys;

class LevelCompleteRate : public PopupsScene {
  protected:
    void start(bool rated) {
        game::Prefs::set(keys::IsGotWelcomeGift, true);
        if (rated) game::Prefs::set(keys::IsRated, true);
        launch();
        stayOnLaunchScene();
        step();
        network.setReachable(true);
        manager->settings.RatingPopInLevels = {5, 10};
        // The sequence asks the orchestrator for level number currentLevel + 1: 5 after level 4.
        game::Prefs::set(keys::challengesDone, 4);
        loadScene("MainGame_New");
        advanceSeconds(2);
        ASSERT_NE(game::GameManager::instance(), nullptr);
        game::GameManager::instance()->LevelComplete();
    }
    bool completePageShown() {
        auto* screens = game::UiHandler::instance();
        const auto index = std::size_t(game::GameManager::kLevelCompletePage);
        return screens && index < screens->pageSwitch.pages.size() && screens->pageSwitch.pages[index] &&
               screens->pageSwitch.pages[index]->activeInHierarchy();
    }
};

TEST_F(LevelCompleteRate, TheCompletePageWaitsForTheRatePromptOnlyWhileNotRated) {
    start(false);
    advanceSeconds(0.9);
    EXPECT_FALSE(shown("RatePopup"));
    advanceSeconds(0.2);
    ASSERT_TRUE(shown("RatePopup")) << "after PopUpDelayTime";
    advanceSeconds(5);
    EXPECT_FALSE(completePageShown()) << "held while the prompt is up";
    ASSERT_TRUE(tapObject("RateStar2"));
    ASSERT_TRUE(tapObject("RateThankYouBtn"));
    advanceSeconds(2);
    EXPECT_TRUE(completePageShown());
}

TEST_F(LevelCompleteRate, RatedAlreadyTheCompletePageComesAtOnce) {
    start(true);
    advanceSeconds(2);
    EXPECT_TRUE(completePageShown());
    EXPECT_FALSE(shown("RatePopup"));
}

}  // namespace
