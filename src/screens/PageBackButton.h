#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

// A button that locks itself once tapped, so a second tap cannot repeat its action; with
// ActiveOnEnable it unlocks each time its object is shown again.
class PageBackButton : public engine::Component {
  public:
    // The button of this object, taken when it starts.
    engine::Ref<engine::Button> btn;
    bool ActiveOnEnable = false;

    void DisableBtn();

  protected:
    void onStart() override;
    void onEnable() override;
};

}  // namespace game
