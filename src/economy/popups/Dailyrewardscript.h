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
// up. Commands: "DailyReward.Claim", "DailyReward.WatchVideo".
class Dailyrewardscript : public engine::Component {
  public:
    static inline Dailyrewardscript* Obj = nullptr;
    static constexpr float kRevealSeconds = 3.0f;

    int Sessioncount = 0;
    int Popuptype = 0;
    std::vector<engine::Ref<engine::GameObject>> Rewardpopuptypes;
    std::vector<engine::Ref<engine::GameObject>> Allclaimsbuttons;
    bool Popupopened = false;
    float timervalue = 0;

    void EnableDailyrewardpopup();
    void Open();
    void ClaimRewardbuttonfunction();
    void Watchvideorewardbuttonfunction();
    void EnableAllcalimsbuttons();

    // The design on show, -1 when none.
    int shownDesign() const { return shown_; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate(float dt) override;
    void onDestroy() override;

  private:
    int designCount() const { return int(Rewardpopuptypes.size()); }
    int shown_ = -1;
};

}  // namespace game
