#pragma once
#include <functional>
#include <memory>

#include "orchestration/AdManagerSettings.h"
#include "orchestration/Rewards.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// Rewarded videos by their own rotation (RotationVideoAdsList) and their outcome: the caller waiting
// for it, or else the default dispatch (IAPCallbacksHandler::VideoRewardCallback) with the coins
// and reward type of a paid video. One video is out at a time; a second answer for a video and an
// answer after this is gone are dropped. Answers to a refused request come on the next frame of
// the owner, never inside the call.
class RewardedVideos {
  public:
    using Outcome = std::function<void(bool rewarded)>;

    RewardedVideos(engine::Component& owner, const AdManagerSettings& settings);

    // Position in RotationVideoAdsList.
    int rotationIndex = 0;
    // What the default dispatch pays for a video shown by showPaid.
    int rewardCoins = 0;
    RewardType rewardType = RewardType::WelcomeGift;
    // The caller waiting for the next outcome; a newer request replaces it, it runs at most once.
    Outcome waiting;

    void restart();
    // Asks the mediation to preload the videos of the rotation's networks.
    void preload();
    // One video by the rotation; done gets the outcome. A turn on a code that is no network shows
    // nothing and leaves done waiting. Without a mediation, or while a video is out, done gets
    // false on the next frame.
    void show(Outcome done);
    // The same with no caller: the default dispatch pays `coins` as `type`.
    void showPaid(int coins, RewardType type);
    // The outcome of the video: to the waiting caller, else to the default dispatch.
    void finished(bool rewarded);
    // A video is with the ad mediation and has not come back.
    bool isOut() const { return out_; }

  private:
    void showTurn();
    void closed(int serial, bool rewarded);

    engine::Component& owner_;
    const AdManagerSettings& settings_;
    bool out_ = false;
    int serial_ = 0;  // numbers the videos handed out, so a late answer is recognised
    // Held by the answers handed to the mediation; they do nothing once this is gone.
    std::shared_ptr<RewardedVideos*> alive_ = std::make_shared<RewardedVideos*>(this);
};

}  // namespace game
