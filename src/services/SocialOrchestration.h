#pragma once

namespace game {

// The session orchestrator's follow, share and game-services operations, which the social and
// link buttons call. The orchestrator implements them and registers itself while it lives; until
// one does, instance() is null and the buttons do nothing.
class SocialOrchestration {
  public:
    virtual ~SocialOrchestration() = default;

    static SocialOrchestration* instance() { return instance_; }
    static void setInstance(SocialOrchestration* orchestrator);
    // Clears only when it is the registered one.
    static void clearInstance(const SocialOrchestration* orchestrator);

    // Each opens that network's page, saves its used-key ("FacebookUsed", ...) as "true" and asks
    // for the reward.
    virtual void FBLike(int rewardCoins) = 0;
    virtual void YoutubeSubscribe(int rewardCoins) = 0;
    virtual void TwitterFollow(int rewardCoins) = 0;
    virtual void InstagramFollow(int rewardCoins) = 0;
    virtual void FacebookShare(int rewardCoins) = 0;
    virtual void ShowLeaderBoards() = 0;
    virtual void ShowAchievements() = 0;

  private:
    static inline SocialOrchestration* instance_ = nullptr;
};

}  // namespace game
