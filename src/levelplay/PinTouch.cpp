/*
 * Turns a pointer press into a pin hit and fires the reactions the pin classes share.
 * pressedWorldPoint supplies the point, frontmostAt the collider under it, and hits ties that
 * collider to a pin. Input, camera, UI and physics are looked up on each call, and a missing one
 * gives an empty result rather than an error.
 */
#include "levelplay/PinTouch.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/HelpHandler.h"

namespace game {

engine::Input* PinTouch::input(engine::Engine& engine) {
    return engine.system<engine::Input>();
}

std::optional<engine::Vec2> PinTouch::pressedWorldPoint(engine::Engine& engine) {
    engine::Input* in = input(engine);
    if (!in || !in->pointerWentDown() || pointerOnUi(engine)) return std::nullopt;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->canvasToWorld(in->pointerPosition());
}

bool PinTouch::pointerOnUi(engine::Engine& engine) {
    const engine::UiSystem* ui = engine::UiSystem::of(engine);
    return ui && ui->pointerOverUi();
}

engine::Collider* PinTouch::frontmostAt(engine::Engine& engine, engine::Vec2 point) {
    engine::PhysicsWorld* physics = engine.system<engine::PhysicsWorld>();
    return physics ? physics->overlapPoint(point) : nullptr;
}

bool PinTouch::hits(const engine::Collider* collider, const engine::GameObject& pin) {
    if (!collider) return false;
    if (&collider->gameObject() == &pin) return true;
    // A pin's collider may sit on a child object; the body it is attached to leads back to the
    // pin.
    const engine::Rigidbody* body = collider->attachedRigidbody();
    return body && &body->gameObject() == &pin;
}

void PinTouch::finishHelp() {
    if (HelpHandler::instance()) HelpHandler::instance()->FinishHelp();
}

// Kept apart from the buzz in touched(), because a linked pin also acts without being tapped.
void PinTouch::acted() {
    finishHelp();
    if (SoundManager::instance()) SoundManager::instance()->PlaySource3Clip(SoundClips::kPinPulled, 0);
}

void PinTouch::touched() {
    Haptics::pinPulled();
}

std::string PinTouch::format(engine::Vec2 v) {
    char text[64];
    // Text past 63 characters is cut, not overrun.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

}  // namespace game
