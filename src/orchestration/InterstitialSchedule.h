#pragma once
#include "orchestration/AdManagerSettings.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// The interstitial schedule: turns of RotationAdsList with a minimum gap (AdDelay) between turns,
// none before AdStartdelay seconds of run time nor before launch AdsStartFromSession, and the
// preloads ahead of a page that shows one. A turn is taken whether or not anything appears: the
// gap and the rotation move on every due turn. Delayed steps are timers of the owner's object on
// game time, so a pause holds them.
class InterstitialSchedule {
  public:
    // sessionCount is the run's launch number, refreshed from the saved key before each decision.
    InterstitialSchedule(engine::Component& owner, AdManagerSettings& settings, int& sessionCount);

    // Position in RotationAdsList.
    int rotationIndex = 0;
    // Position in GameAdsVideoLinkList: the house video a house-video turn fetches (the house-ad
    // player moves it on as it plays them).
    int houseVideoIndex = 0;

    // Back to the first turn of the rotation and the first house video (at start and after the
    // remote read).
    void restart();
    // A preload: now when the gap allows a turn, else after half the time left (a newer preload
    // replaces one still waiting). Nothing without a network.
    void preload();
    // The preload of the current turn's network (or house video), now.
    void preloadNow();
    // A turn after `seconds` of game time; every one runs, a newer one does not replace it.
    void showAfter(double seconds);
    // A turn now, when one is due.
    void takeTurn();

  private:
    void refreshSessionCount();
    // The run's time in the type LastAdShownTime is kept in, so a turn taken now compares as "now".
    float now() const;

    engine::Component& owner_;
    AdManagerSettings& settings_;
    int& sessionCount_;
    int showSchedules_ = 0;  // numbers the scheduled turns, so none replaces another
};

}  // namespace game
