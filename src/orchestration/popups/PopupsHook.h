#pragma once
#include <functional>

#include "orchestration/AdManagerHooks.h"
#include "orchestration/Rewards.h"

namespace game {

// The orchestrator's way into the popups of the launch scene's popup canvas. It is registered with
// AdManagerHooks while at least one popup exists, and keeps the pending after-rate continuation.
class PopupsHook : public SessionPopups {
  public:
    static PopupsHook& get();
    // Each popup attaches when it is created and detaches when it goes.
    static void attach();
    static void detach();

    void openWelcomePage() override;
    bool isWelcomePageShown() const override;
    bool openDailyReward() override;
    bool CheckAndDisplayPopUp(int level) override;
    void showRatePopup(int level, std::function<void()> done) override;
    bool openRatePopup() override;
    bool openSharePopup() override;
    bool openCoinClaim(int coins, RewardDescType what) override;
    // The fish-for-a-video offer has no content of its own: it answers that it did not open, so the
    // orchestrator runs the next-level continuation at once.
    bool openUpgradeUnlock(UpgradeUnlockMode mode) override;
    bool anyPromptShown() const override;
    bool sharePromptDue() const override;

    // Runs and clears the pending after-rate continuation (the rate popup calls it when it closes).
    void RatePopupCheckDone();
    bool hasPendingRate() const { return static_cast<bool>(rateDone_); }

    // The coin reward of the rate and share popups, through the orchestrator's coin rewards (the
    // claim popup, kRewardDelaySeconds of game time later). Nothing without an orchestrator to time it.
    static constexpr float kRewardDelaySeconds = 2;
    static void payCoinsLater(int coins, RewardDescType desc);

  private:
    int attached_ = 0;
    std::function<void()> rateDone_;
};

}  // namespace game
