#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// What a rewarded video pays, as the network reports it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Notifications of one interstitial. Any of them may be left empty. The primary network sends
// loaded / failedToLoad / opening / closed / leavingApp; the secondary one's did-load, did-fail and
// did-close arrive as loaded, failedToLoad and closed.
struct InterstitialEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApp;
};

// Notifications of one rewarded video. The secondary network also reports the result of its
// server-side check of the reward.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void(const AdReward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leavingApp;
    std::function<void()> validationSucceeded;
    std::function<void(const std::string& message)> validationFailed;
};

// One ad network SDK, reduced to what the game's mediation uses. Ads are named by ids (0 is never
// an ad); an unknown or destroyed id is ignored (queries answer false).
//
// Every notification is delivered from poll(), which the app calls once per frame on the main
// thread — never from inside the call that caused it — so a handler may freely load, show or
// destroy ads. Destroying an ad drops its notifications that have not been delivered yet.
//
// An ad is shown at most once per load: after it has been shown it is no longer loaded, and it
// must be loaded again to be shown again.
class AdNetwork {
  public:
    using AdId = std::uint64_t;

    virtual ~AdNetwork() = default;

    // The network's name ("primary", "secondary"), for logs and the test ad.
    virtual const std::string& name() const = 0;

    // Starts the SDK with the app's id on that network. Loads made before it fail, and so do loads
    // of an ad created with an empty unit id.
    virtual void initialize(const std::string& appId) = 0;
    virtual bool initialized() const = 0;

    // A new interstitial for an ad unit (the secondary network calls it a placement).
    virtual AdId createInterstitial(const std::string& unitId, InterstitialEvents events) = 0;
    // A new rewarded video for an ad unit. The primary network's one shared video is a rewarded
    // video created once and loaded again after each show.
    virtual AdId createRewardedVideo(const std::string& unitId, RewardedVideoEvents events) = 0;

    // Starts loading; ends in loaded or failedToLoad. Ignored while that ad is loading or loaded.
    virtual void load(AdId ad) = 0;
    virtual bool isLoaded(AdId ad) const = 0;
    // Shows a loaded ad over the game. False (and nothing is sent) when it is not loaded or
    // cannot be shown now; the ad then stays as it was.
    virtual bool show(AdId ad) = 0;
    // Forgets the ad (the secondary network's dispose). Nothing more is delivered for it.
    virtual void destroy(AdId ad) = 0;

    // Advances the network to `nowSeconds` (the game's unscaled clock, which also runs while the
    // game is paused) and delivers the notifications that are due, in the order they happened.
    virtual void poll(double nowSeconds) = 0;
};

// Draws a test ad over the game; the local test network shows its ads through one of these, and
// the game implements it with its UI. Each callback is called at most once. A presenter that is
// already showing an ad refuses another (returns false).
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;

    // A full-screen ad with the network's name; its close button appears after closeAfterSeconds.
    virtual bool showInterstitial(const std::string& networkName, double closeAfterSeconds,
                                  std::function<void()> onClose) = 0;
    // A rewarded video: a countdown of countdownSeconds. onFinished when it runs to the end (the
    // ad is then gone), onClosedEarly when the player closes it before.
    virtual bool showRewarded(const std::string& networkName, double countdownSeconds,
                              std::function<void()> onFinished, std::function<void()> onClosedEarly) = 0;
    virtual bool isShowing() const = 0;
};

}  // namespace platform
