#pragma once
#include "engine/core/Component.h"

namespace game {

// Removes its object `duration` seconds (game time) after it starts: effects that clean up.
class AutoDestroy : public engine::Component {
  public:
    float duration = 5.0f;

  protected:
    void onStart() override;
};

}  // namespace game
