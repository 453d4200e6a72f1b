#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

// Sits on a rate button: pressable until the player has rated, here or in the rate prompt. It wires
// its own button's click to RateClicked when it starts; "RateBtn.RateClicked" is also a command.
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
    void onDestroy() override;

  private:
    void setInteractable(bool on);
    int subscription_ = 0;
    std::uint64_t listener_ = 0;
};

}  // namespace game
