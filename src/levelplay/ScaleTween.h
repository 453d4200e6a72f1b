#pragma once
#include "engine/core/Component.h"

namespace game {

// Pulses its object's scale to `endScale` and back forever with the tweens' default ease. A button
// that cannot be pressed when the object starts does not pulse (not even once it can be later).
class ScaleTween : public engine::Component {
  public:
    float endScale = 1.2f;
    // Seconds one way.
    float duration = 1.0f;

    bool pulsing() const { return pulsing_; }

  protected:
    void onStart() override;

  private:
    bool pulsing_ = false;
};

}  // namespace game
