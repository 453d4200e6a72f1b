#include "levelplay/BlurController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LiquidRenderer.h"

namespace game {

void BlurController::onStart() {
    Apply();
}

void BlurController::onLateUpdate(float) {
    Apply();
}

void BlurController::Apply() {
    // Negative values from content mean no blur rather than a reversed one.
    const int passes = std::clamp(iterations, 0, kMaxIterations);
    const float spread = std::max(0.0f, blurSpread);
    for (auto* layer : gameObject().getComponentsInChildren<engine::LiquidRenderer>(true)) {
        layer->iterations = passes;
        layer->blurSpread = spread;
        layer->downsample = kDownsample;
    }
}

}  // namespace game
