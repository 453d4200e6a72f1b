#pragma once
#include <functional>

#include "orchestration/AdManagerSettings.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

class CoinRewards;

// The session's prompts, asked of the popups part (SessionPopups): the daily reward, which comes by
// itself once per run from a given launch on, and the rate, share and fish-for-a-video offers after
// the levels the remote settings list. Without a popups part nothing is due and every continuation
// runs at once.
class SessionPrompts {
  public:
    using Continuation = std::function<void()>;

    // sessionCount is the run's launch number.
    SessionPrompts(engine::Component& owner, const AdManagerSettings& settings, const CoinRewards& rewards,
                   const int& sessionCount);

    // The first launch whose menu opens the daily reward by itself.
    int dailyRewardFromLaunch = 2;
    // The daily reward came up in this run (the popup also sets it when the player opens it).
    bool dailyRewardOpened = false;
    // The last share check scheduled the share popup.
    bool sharePopupScheduled = false;
    // The level flow waiting for the fish-for-a-video popup; runs at most once, a newer one
    // replaces it.
    Continuation fishOfferDone;

    // The daily reward after `seconds` of game time, when it is due then.
    void offerDailyRewardAfter(float seconds);
    // The daily reward now, when due: not yet in this run, and from dailyRewardFromLaunch on. A
    // missing popup is tried again at the next call.
    void offerDailyReward();
    // The rate check after a level; done runs once, when no popup is due or when it closes.
    void rateCheck(int level, Continuation done);
    // The share check after a level complete; true when the share popup was scheduled.
    bool shareCheck(int level);
    // The rate / share popup now (a rate button).
    void openRatePopup();
    void openSharePopup();
    // The fish for a video before the next level, on the levels of Watchvideoupgradelevelcomplete
    // when the popup agrees to open; done waits for fishOfferClosed(), else runs at once.
    void offerFishForVideo(int level, Continuation done);
    void fishOfferClosed();
    // A prompt is on screen or on its way (a share popup scheduled, a coin claim not paid yet).
    bool anyPending() const;

  private:
    engine::Component& owner_;
    const AdManagerSettings& settings_;
    const CoinRewards& rewards_;
    const int& sessionCount_;
};

}  // namespace game
