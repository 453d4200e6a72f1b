#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The once-per-launch reward popup of the menu. It shows its designs in turn (the next one saved at
// once as "Dailyrewardpopup"); the claim buttons spring in after 3 s, held while a menu house ad is
// up. Commands: "DailyReward.Claim", "DailyReward.WatchVideo". What a claim or a watched video pays
// is the content's: "DailyReward.Claim(50)" credits 50 coins, "DailyReward.WatchVideo(150)" 150 for
// a video watched to the end; without an argument they pay nothing. One payment per opening.
class DailyRewardPopup : public engine::Component {
  public:
    static DailyRewardPopup* instance() { return instance_; }
    static constexpr float kRevealSeconds = 3.0f;

    int Sessioncount = 0;
    int Popuptype = 0;
    std::vector<engine::Ref<engine::GameObject>> Rewardpopuptypes;
    std::vector<engine::Ref<engine::GameObject>> Allclaimsbuttons;
    bool Popupopened = false;
    float timervalue = 0;

    void EnableDailyrewardpopup();
    void Open();
    // Hides the popup; pays `coins` (once per opening) when above 0.
    void ClaimRewardbuttonfunction(int coins = 0);
    // A rewarded video; a watched one pays `coins` (once per opening) and hides the popup.
    void Watchvideorewardbuttonfunction(int coins = 0);
    void EnableAllClaimButtons();

    // The design on show, -1 when none.
    int shownDesign() const { return shown_; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;
    void onDestroy() override;

  private:
    static inline DailyRewardPopup* instance_ = nullptr;

    int designCount() const { return int(Rewardpopuptypes.size()); }
    void pay(int coins);

    int shown_ = -1;
    int opening_ = 0;  // numbers the openings, so a late video answer cannot pay a later one
    bool paid_ = false;
};

}  // namespace game
