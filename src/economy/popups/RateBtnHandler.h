#pragma once
#include "engine/core/Component.h"

namespace game {

// Sits on a rate button: pressable until the player has rated, here or in the rate prompt.
// Command: "RateBtn.RateClicked".
class RateBtnHandler : public engine::Component {
  public:
    void RateClicked();
    void InAppSuccessCallBack();
    void FailCallBack();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

  private:
    void setInteractable(bool on);
    int subscription_ = 0;
};

}  // namespace game
