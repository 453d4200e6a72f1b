/*
 * Reacts to what touches the fish and reports a harmful contact to the level's controller.
 * Becoming active gathers the sprite list that fading and burning later walk through, so both
 * depend on that step having run. Collision and trigger callbacks share one handler, which acts
 * only while play is active.
 */
#include "levelplay/Fish.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"
#include "levelplay/GameManager.h"

namespace game {

// Resets the fish on becoming active: leftover tweens are dropped where they stand, and the second
// collider waits for EnableSecondCollider.
void Fish::onEnable() {
    engine().tweens().killTweensOf(&gameObject(), false);
    collectBodies();
    if (secondaryCollider) secondaryCollider->setEnabled(false);
}

void Fish::collectBodies() {
    bodies.clear();
    // Inactive parts too: a look switched on later must fade and burn with the rest.
    for (auto* sprite : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        bodies.emplace_back(sprite);
}

void Fish::AlphaFish(float alpha) {
    for (auto& body : bodies)
        if (body) body->setColor(body->color().withAlpha(alpha));
}

void Fish::EnableSecondCollider() {
    if (secondaryCollider) secondaryCollider->setEnabled(true);
}

// Works from the list made in collectBodies and skips sprites that are gone. The flag is only read
// here; the bomb rule sets it after the call.
void Fish::Burn() {
    if (burnStarted) return;
    auto& tweens = engine().tweens();
    for (auto& body : bodies) {
        if (!body) continue;
        tweens.color(body.get(), &body->gameObject(), burnClr, 1.0f)
            .setEase(engine::Ease::Linear)
            .setLoops(-1, engine::LoopType::Yoyo);
    }
}

void Fish::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || !collision.gameObject) return;
    touched(*collision.collider, collision.gameObject->transform().position());
}

void Fish::onTriggerEnter(engine::Collider& other) {
    touched(other, other.gameObject().transform().position());
}

void Fish::touched(engine::Collider& other, engine::Vec2 otherPosition) {
    // LevelFail clears gameActive, so contacts that follow a loss have no effect here.
    if (!GameManager::gameActive) return;
    GameManager* manager = GameManager::instance();
    engine::GameObject& body = other.gameObject();

    if (body.layer() == GameManager::kLavaLayer) {
        // Lava only shows a burn here; it loses the level through the goal.
        if (manager) GameManager::SpawnEffect(manager->lavaEffect, otherPosition);
        return;
    }
    // An object counts as an enemy by its tag or by "Octo" anywhere in its name. It is passed on
    // as the culprit so that a continue can remove it.
    if (body.compareTag("Enemy") || body.name().find("Octo") != std::string::npos) {
        if (manager) {
            GameManager::SpawnEffect(manager->lavaEffect, otherPosition);
            manager->LevelFail(GameManager::FailCause::Hurt, &body);
        }
        return;
    }
    if (body.compareTag("Bomb")) {
        world().destroy(&body, 1.0);
        world().destroy(&gameObject(), 1.0);
        engine().tweens().killTweensOf(&gameObject(), false);
        Burn();
        if (manager) GameManager::SpawnEffect(manager->blastEffect, otherPosition);
        EventSound::play(SoundClips::kBombBlast);
        // Must be set before LevelFail, which reads it to decide whether the fish can still be
        // saved; set later, a continue would be offered for a fish due to vanish within a second.
        burnStarted = true;
        if (manager) manager->LevelFail(GameManager::FailCause::Hurt);
    }
}

}  // namespace game
