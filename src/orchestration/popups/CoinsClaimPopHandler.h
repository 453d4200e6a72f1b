#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "orchestration/Rewards.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The end point of the coin rewards (welcome gift, rating, sharing, watched videos): shows the
// amount and what it is for, and credits it once when claimed. Its video button offers the
// orchestrator's RewardToWatchAnotherVideo more coins for a rewarded video watched to the end.
// Commands: "CoinsClaimPop.Claim", "CoinsClaimPop.WatchVideo".
class CoinsClaimPopHandler : public engine::Component {
  public:
    static CoinsClaimPopHandler* instance() { return instance_; }

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::Text> Desc;        // the amount
    engine::Ref<engine::Text> RewardDesc;  // what it is for
    engine::Ref<engine::GameObject> VideoBtn;

    // Opens the popup on the live instance; logs and drops the reward when there is none.
    static void Show(int coins, RewardDescType type);
    static std::string describe(RewardDescType type);

    void Open(int coins, RewardDescType type);
    // Credits the amount (once per opening) and closes.
    void Claim();
    void WatchVideo();
    void Close();

    int pendingCoins() const { return coins_; }
    bool claimed() const { return claimed_; }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline CoinsClaimPopHandler* instance_ = nullptr;

    int coins_ = 0;
    bool claimed_ = true;
    bool videoAsked_ = false;
    int opening_ = 0;  // numbers the openings, so a late video answer cannot pay a later one
};

}  // namespace game
