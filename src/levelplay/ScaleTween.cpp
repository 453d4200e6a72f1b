#include "levelplay/ScaleTween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"

namespace game {

void ScaleTween::onStart() {
    // Decided once: a button switched on later stays still.
    if (auto* button = gameObject().getComponent<engine::Button>(); button && !button->interactable()) return;
    engine().tweens().scale(&gameObject(), endScale, duration).setLoops(-1, engine::LoopType::Yoyo);
    pulsing_ = true;
}

}  // namespace game
