#pragma once
#include "engine/core/Component.h"

namespace engine {
class LiquidRenderer;
}

namespace game {

// The blur that gives the liquid its merged look, on a camera (or any object): it drives the
// engine's liquid layers on its object and below it. They draw at a quarter of the canvas
// resolution and blur `iterations` times, pass i reaching 0.5 + i x `blurSpread` texels.
class BlurController : public engine::Component {
  public:
    int iterations = 3;
    float blurSpread = 0.6f;

    static constexpr int kDownsample = 4;
    // Each pass walks the whole liquid buffer; more than this is a content slip, not a look.
    static constexpr int kMaxIterations = 16;

    // Hands the values to the liquid layers now (also done before every draw).
    void Apply();

  protected:
    void onStart() override;
    void onLateUpdate(float dt) override;
};

}  // namespace game
