#pragma once
#include "engine/core/Component.h"

namespace game {

// On a lava particle: touching a water particle (layer 9) shows the contact effect there, burns
// both away 1 s later and sizzles, unless a sizzle is already playing.
class LavaParticle : public engine::Component {
  public:
    static constexpr int kWaterLayer = 9;
    static constexpr double kBurnDelay = 1.0;

  protected:
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
