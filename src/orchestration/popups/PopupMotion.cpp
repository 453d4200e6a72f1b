#include "orchestration/popups/PopupMotion.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace game::popup_motion {

void slideIn(engine::Engine& engine, engine::GameObject* panel) {
    if (!panel) return;
    auto& tweens = engine.tweens();
    tweens.killTweensOf(panel);
    panel->transform().setLocalPosition({0, kSlideFrom});
    tweens.moveLocalY(panel, 0, kSlideSeconds).setEase(engine::Ease::Spring);
}

void growIn(engine::Engine& engine, engine::GameObject* button, float delay, float seconds) {
    if (!button) return;
    auto& tweens = engine.tweens();
    tweens.killTweensOf(button);
    // Zero size from the moment it opens, so it cannot be pressed before it has grown.
    button->transform().setLocalScale({0, 0});
    tweens.scale(button, engine::Vec2{1, 1}, seconds).setDelay(delay).setEase(engine::Ease::Spring);
}

}  // namespace game::popup_motion
