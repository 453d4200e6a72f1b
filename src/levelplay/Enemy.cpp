/*
 * Turns contacts into a staged death, and otherwise lets a linked pin start and stop the enemy's
 * movement. Collision and trigger callbacks both lead to one contact handler, which swaps the
 * looks, ends the movement, starts the burn pulse and schedules removal. The update polls the
 * pin's switch and keeps the walking flag so that setting off is heard once. The burn flag joins
 * the two paths: once set, it silences the set-off and beaten sounds and stops a second pulse from
 * starting.
 */
#include "levelplay/Enemy.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"
#include "levelplay/GameManager.h"
#include "levelplay/PinPuller.h"

namespace game {

void Enemy::onStart() {
    if (normal) normal->setActive(true);
    if (sad) sad->setActive(false);
}

void Enemy::onUpdate(float) {
    if (GameManager::isPause || !pinLinked) return;
    auto& tweens = engine().tweens();
    if (pinLinked->_switch) {
        tweens.resume(&gameObject());
        // Heard each time it sets off, not while it walks.
        if (!walking_ && !burnStarted) EventSound::play(SoundClips::kCrabSetsOff);
        walking_ = true;
    } else {
        tweens.pause(&gameObject());
        walking_ = false;
    }
}

// Leaves burnStarted alone: the caller sets it afterwards, since setting it first would make this
// return without a pulse.
void Enemy::Burn() {
    if (burnStarted || !sad) return;
    auto& tweens = engine().tweens();
    for (auto* sprite : sad->getComponentsInChildren<engine::SpriteRenderer>(true))
        tweens.color(sprite, &sprite->gameObject(), burnClr, 1.0f)
            .setEase(engine::Ease::Linear)
            .setLoops(-1, engine::LoopType::Yoyo);
}

void Enemy::showSad() {
    if (normal) normal->setActive(false);
    if (sad) sad->setActive(true);
}

// Keeps the earliest removal. A thorn at time 10 sets 14; a bomb at 11 gives 12 and replaces it,
// while a bomb at 13.5 gives 14.5 and is ignored. A negative dieAt_ means nothing is due yet.
void Enemy::dieIn(double seconds) {
    const double at = engine().clock().time() + seconds;
    if (dieAt_ >= 0 && dieAt_ <= at) return;
    dieAt_ = at;
    world().destroy(&gameObject(), seconds);
}

void Enemy::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    touched(*collision.gameObject, collision.gameObject->transform().position());
}

void Enemy::onTriggerEnter(engine::Collider& other) {
    touched(other.gameObject(), other.gameObject().transform().position());
}

void Enemy::touched(engine::GameObject& other, engine::Vec2 otherPosition) {
    GameManager* manager = GameManager::instance();
    auto& tweens = engine().tweens();

    // Each rule on its own: a thorny lava drop would count twice.
    if ((other.layer() == GameManager::kLavaLayer || other.compareTag("Thorn")) && !burnStarted)
        EventSound::play(SoundClips::kCrabBeaten);
    if (other.layer() == GameManager::kLavaLayer) {
        if (manager) GameManager::SpawnEffect(manager->lavaEffect, otherPosition);
        showSad();
        world().destroy(&other);
        dieIn(kLavaDeathSeconds);
        tweens.killTweensOf(&gameObject(), false);
        Burn();
        burnStarted = true;
    }
    if (other.compareTag("Thorn")) {
        if (manager) GameManager::SpawnEffect(manager->lavaEffect, otherPosition);
        showSad();
        dieIn(kThornDeathSeconds);
        tweens.killTweensOf(&gameObject(), false);
        Burn();
        burnStarted = true;
    }
    // The bomb stays in the world for another second and can touch again meanwhile, so its id is
    // remembered.
    if (other.compareTag("Bomb") &&
        std::find(bombsSeen_.begin(), bombsSeen_.end(), other.id()) == bombsSeen_.end()) {
        bombsSeen_.push_back(other.id());
        world().destroy(&other, kBombSeconds);
        dieIn(kBombSeconds);
        tweens.killTweensOf(&gameObject(), false);
        showSad();
        Burn();
        if (manager) GameManager::SpawnEffect(manager->blastEffect, otherPosition);
        EventSound::play(SoundClips::kBombBlast);
        burnStarted = true;
    }
}

}  // namespace game
