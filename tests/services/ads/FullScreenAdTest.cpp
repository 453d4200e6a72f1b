// Full-screen test ads over the shipped scenes, as a player meets them: an interstitial that comes
// up while the next level plays, a rewarded video that continues a failed level, and one over the
// pause page. While one is up the game under it waits: game time stands still, its sound is quiet,
// and taps reach only the ad.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/CommandBinding.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "support/AdJourney.h"
#include "support/LogLines.h"

namespace {

using adtest::AdJourney;

constexpr int kPausePage = game::ScreenPages::kPausePage;
constexpr int kPreFailPage = 8;

class FullScreenAd : public AdJourney {
  protected:
    // The level's music source, as the player hears it.
    engine::AudioSource* music() {
        auto* sound = game::SoundManager::instance();
        return sound && !sound->musicSources.empty() ? sound->musicSources.front().get() : nullptr;
    }
    void failOnce() {
        auto* ui = engine::UiSystem::of(engine());
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->commands().run(engine::CommandBinding::parse("ShowFail"), nullptr));
        step();
    }
};

TEST_F(FullScreenAd, AnInterstitialOverTheNextLevelHoldsItUntilItIsClosed) {
    adSettings.closeButtonSeconds = 12;  // long enough for the whole winning script to play out
    // The remote settings: an interstitial of the primary network two seconds after a level is done.
    launch([](game::AdManagerSettings& s) {
        s.RotationAdsList = {2};
        s.AdStartdelay = 0;
        s.AdDelay = 0;
        s.LcAdDelay = 2;
    });
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(next());
    ASSERT_TRUE(advanceUntil([&] { return overlay->isShowing(); }, 5)) << "the interstitial comes up";
    ASSERT_TRUE(game::LevelPlayState::gameActive) << "over the next level in play";
    ASSERT_NE(music(), nullptr);

    // The player taps the pause button and plays the whole winning script through the ad.
    const std::string firstPin = "PinDrain";  // Level2's winning script starts with it
    ASSERT_NE(pin(firstPin), nullptr);
    const engine::Vec2 pinAt = levelObject(firstPin)->transform().position();
    const double before = gameTime();
    const int completes = game::LevelPlayState::completesCount;
    ASSERT_TRUE(tapObject("PauseBtn"));
    playLevelScript("winScript");
    ASSERT_TRUE(advanceUntil([&] { return runtime().input().scriptFinished(); }, 5));
    advanceSeconds(6);  // longer than the water takes to reach the fish
    ASSERT_FALSE(overlay->closeButtonShown()) << "all of it went on while the ad had no close button";

    EXPECT_EQ(game::LevelPlayState::completesCount, completes) << "the level is not won under the ad";
    EXPECT_FALSE(pin(firstPin)->pinTriggered) << "no tap reaches the level under the ad";
    EXPECT_EQ(levelObject(firstPin)->transform().position(), pinAt);
    EXPECT_FALSE(pageShown(kPausePage)) << "nor a button of the page under it";
    EXPECT_EQ(gameTime(), before) << "game time stands still under the ad";
    EXPECT_TRUE(music()->mute()) << "the game is quiet under the ad";
    EXPECT_TRUE(overlay->isShowing());

    ASSERT_TRUE(waitUntilTappable("TestAdClose", 4));
    ASSERT_TRUE(tapObject("TestAdClose"));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(music()->mute()) << "its music comes back";
    EXPECT_FALSE(pin(firstPin)->pinTriggered) << "the tap on the close button stays with the ad";
    advanceSeconds(0.5);
    EXPECT_GT(gameTime(), before) << "game time runs again";
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
    EXPECT_TRUE(game::LevelPlayState::gameActive);

    ASSERT_TRUE(winLevel()) << "the level is played on from where the ad found it";
}

TEST_F(FullScreenAd, ARewardedVideoHoldsTheFailedLevelAndItsCountdownUntilItEnds) {
    adSettings.rewardedSeconds = 9;  // longer than the continue countdown
    launch([](game::AdManagerSettings& s) { s.RotationVideoAdsList = {2, 4}; });
    advanceSeconds(2);
    failOnce();
    advanceSeconds(0.4);  // the continue offer comes a moment after the failure
    ASSERT_TRUE(pageShown(kPreFailPage));
    advanceSeconds(1);  // the level's rewarded preload has filled
    ASSERT_TRUE(tapObject("ContinueBtn"));
    step(2);
    ASSERT_TRUE(overlay->isShowing());
    const double before = gameTime();
    advanceSeconds(8);
    EXPECT_EQ(gameTime(), before);
    EXPECT_TRUE(pageShown(kPreFailPage)) << "the countdown waits under the video";
    EXPECT_FALSE(pageShown(game::GameManager::kLevelFailPage));
    ASSERT_TRUE(advanceUntil([&] { return !overlay->isShowing(); }, 2)) << "the video runs to its end";
    ASSERT_TRUE(advanceUntil([&] { return pageShown(0); }, 2)) << "and continues the level";
    advanceSeconds(0.5);
    EXPECT_GT(gameTime(), before);
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
}

TEST_F(FullScreenAd, APausedGameStaysPausedAfterARewardedVideo) {
    launch([](game::AdManagerSettings& s) { s.RotationVideoAdsList = {2}; });
    advanceSeconds(2);  // play has begun, the rewarded preload has filled
    ASSERT_TRUE(tapWhenReady("PauseBtn"));
    ASSERT_TRUE(advanceUntil([&] { return pageShown(kPausePage); }, 2));
    ASSERT_EQ(engine().clock().timeScale(), 0.0f);

    // A caller asks for a video over the pause page and the player watches it to its end.
    std::optional<bool> watched;
    game::AdManager::instance()->ShowRewardVideoWithCallback([&](bool r) { watched = r; });
    step(2);
    ASSERT_TRUE(overlay->isShowing());
    ASSERT_TRUE(advanceUntil([&] { return watched.has_value(); }, 5));
    EXPECT_TRUE(*watched);
    EXPECT_EQ(engine().clock().timeScale(), 0.0f) << "the pause the video found is given back";
    EXPECT_TRUE(pageShown(kPausePage));

    ASSERT_TRUE(tapWhenReady("ResumeBtn"));
    EXPECT_EQ(engine().clock().timeScale(), 1.0f);
}

// An ad that comes up mid-drag takes the rest of that press: the drag ends with it, and the next
// press elsewhere does not carry on dragging the pin.
TEST_F(FullScreenAd, ADragCutByAnAdEndsWithIt) {
    game::Prefs::set(game::SavedKeys::challengesDone, 8);  // Level8: a chute dragged along its track
    launch();
    ASSERT_TRUE(advanceUntil([] { return game::LevelPlayState::gameActive; }, 3));
    game::PinPuller* chute = pin("Chute");
    ASSERT_NE(chute, nullptr);
    ASSERT_EQ(chute->_pinType, game::PinPuller::dragger);
    auto& input = runtime().input();
    auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
        for (int i = 1; i <= 10; ++i) {
            input.injectPointerMove(from + (to - from) * (float(i) / 10));
            step();
        }
    };
    input.injectPointerDown({215, 950});
    step();
    drag({215, 950}, {300, 950});
    ASSERT_TRUE(chute->dragStarted);

    ASSERT_TRUE(overlay->showInterstitial("primary", 0, [] {}));  // as its network shows one
    step();
    drag({300, 950}, {400, 950});
    input.injectPointerUp({400, 950});
    step();
    ASSERT_TRUE(tapObject("TestAdClose"));
    advanceSeconds(0.2);
    const engine::Vec2 left = chute->transform().position();

    input.injectPointerDown({900, 300});
    step();
    drag({900, 300}, {600, 300});
    input.injectPointerUp({600, 300});
    step(3);
    EXPECT_FALSE(chute->dragStarted);
    EXPECT_EQ(chute->transform().position(), left) << "a press off the chute does not move it";
}

}  // namespace
