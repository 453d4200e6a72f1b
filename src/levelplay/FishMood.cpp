/*
 * Switches the fish's animator flags, clips and tweens together for each mood. A mood change first
 * ends the running movement, and the happy one then starts a new one chosen by number. Bob and
 * sway are endless yoyo tweens, while a swim is a chain in which finishing one leg starts the
 * next. The fish may be absent, so the steps that touch it check for it first.
 */
#include "levelplay/FishMood.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/Fish.h"

namespace game {
namespace {

engine::Animator* fishAnimator(Fish* fish) {
    return fish ? fish->gameObject().getComponentInChildren<engine::Animator>(true) : nullptr;
}

void playEffectClip(int clip) {
    if (SoundManager::instance()) SoundManager::instance()->PlaySource3Clip(clip, 0);
}

}  // namespace

void FishMood::stopTweens(bool complete) {
    if (!fish_) return;
    auto& tweens = owner_.engine().tweens();
    tweens.killTweensOf(&fish_->gameObject(), complete);
    // Completing a swim leg starts the next one; that one must go too.
    if (complete) tweens.killTweensOf(&fish_->gameObject(), false);
}

void FishMood::sad() {
    if (auto* animator = fishAnimator(fish_.get())) animator->setBool("Happy", false);
    stopTweens(false);
}

void FishMood::verySad() {
    if (auto* animator = fishAnimator(fish_.get())) animator->setBool("Sad", true);
    stopTweens(false);
    playEffectClip(SoundClips::kFishVerySad);
}

void FishMood::clearVerySad() {
    if (auto* animator = fishAnimator(fish_.get())) animator->setBool("Sad", false);
}

void FishMood::happy(int movement) {
    playEffectClip(SoundClips::kFishHappy);
    if (auto* animator = fishAnimator(fish_.get())) animator->setBool("Happy", true);
    // Runs before the position is read below, so the new movement starts from where the completed
    // tween left the fish.
    stopTweens(true);

    if (!fish_) return;
    engine::GameObject& f = fish_->gameObject();
    auto* body = f.getComponent<engine::Rigidbody>();
    auto& tweens = owner_.engine().tweens();
    switch (movement) {
        case Swim: {
            // Swim and sway drop the rigidbody so that the tween alone sets the position; bob
            // keeps it and only locks its rotation.
            if (body) body->removeBody();
            // Origin and direction are saved once and reused by later legs. With a width of 4, the
            // fish goes 2 units forth, then 4 back to -2, then 4 forth to +2. The first leg covers
            // half the distance in the same second, so it is slower.
            swimOrigin_ = f.transform().position();
            swimRight_ = f.transform().right();
            swimTo(swimOrigin_ + swimRight_ * (swimWidth_ * 0.5f), true);
            break;
        }
        case Sway: {
            if (body) body->removeBody();
            tweens.moveX(&f, f.transform().position().x + kBobDistance, kBobSeconds)
                .setEase(engine::Ease::Linear)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setOwner(&owner_);
            break;
        }
        case Bob: {
            if (body) body->setFreezeRotation(true);
            tweens.moveY(&f, f.transform().position().y + kBobDistance, kBobSeconds)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setOwner(&owner_);
            break;
        }
        // An unknown movement leaves the fish in place, yet it still gets the happy opacity and
        // collider.
        default:
            break;
    }

    fish_->AlphaFish(kHappyAlpha);
    fish_->EnableSecondCollider();
}

void FishMood::swimTo(engine::Vec2 target, bool forth) {
    if (!fish_) return;
    engine::GameObject* f = &fish_->gameObject();
    owner_.engine()
        .tweens()
        .move(f, target, kSwimLegSeconds)
        .setEase(engine::Ease::Linear)
        .setOwner(&owner_)
        .onComplete([this, forth] {
            if (!fish_) return;
            engine::Transform& t = fish_->gameObject().transform();
            const engine::Vec2 scale = t.localScale();
            // Negating x mirrors the fish at the turn; y keeps its size.
            t.setLocalScale({-scale.x, scale.y});
            // Read again at each turn, so a changed swim width takes effect from the next leg.
            const float half = swimWidth_ * 0.5f;
            // Both ends are measured from where the fish became happy, so the legs never drift.
            if (forth)
                swimTo(swimOrigin_ - swimRight_ * half, false);
            else
                swimTo(swimOrigin_ + swimRight_ * half, true);
        });
}

}  // namespace game
