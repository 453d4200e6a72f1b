#pragma once
#include "engine/core/Component.h"

namespace game {

// Moves its object's world x from where it starts to `endVal` and back, forever, linear.
class PingPongMove : public engine::Component {
  public:
    float endVal = 0;
    // Seconds one way.
    float duration = 0;

  protected:
    void onStart() override;
};

}  // namespace game
