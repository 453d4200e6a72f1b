#include "levelplay/DragCue.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "levelplay/LevelArt.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

constexpr float kHandSize = 1.3f;
constexpr int kHandOrder = 1000;  // over the level and its knobs

engine::GameObject* knobOf(const engine::GameObject& object) {
    for (engine::GameObject* child : object.children())
        if (child->name() == LevelArt::kKnobName) return child;
    return nullptr;
}

}  // namespace

void DragCue::show(const engine::Component& owner, engine::Colorable* look, engine::Vec2 from,
                   engine::Vec2 to) {
    owner_ = &owner;
    engine::GameObject& object = owner.gameObject();
    object_.reset(&object);
    look_ = look;
    if ((to - from).lengthSquared() > 1e-8f) along_ = (to - from).normalized();
    if (Prefs::get(SavedKeys::dragLearned) || hand_) return;

    // A pin's knob is the end a finger takes (its middle may be hidden in a wall): the hand sweeps
    // from there by the same way.
    if (engine::GameObject* knob = knobOf(object)) {
        const engine::Vec2 way = to - from;
        from = knob->transform().position();
        to = from + way;
    }

    engine::GameObject* hand = object.world().createObject(kHandName, object.parent());
    hand->setLayer(object.layer());
    hand->transform().setPosition(from);
    auto* sprite = hand->addComponent<engine::SpriteRenderer>();
    sprite->sprite = kHandSprite;
    sprite->size = {kHandSize * 0.8f, kHandSize};  // the picture is 128 x 160
    sprite->sortingOrder = kHandOrder;
    // The fingertip (56, 6 of the picture) is on the object, the hand below it.
    sprite->pivot = {0.44f, 0.96f};
    object.world()
        .engine()
        .tweens()
        .move(hand, to, kHandSweepSeconds)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
    hand_.reset(hand);
}

bool DragCue::handShown() const {
    return hand_ && hand_->activeInHierarchy();
}

void DragCue::hideHand() {
    if (!hand_) return;
    hand_->world().engine().tweens().killTweensOf(hand_.get(), false);
    hand_->world().destroy(hand_.get());
    hand_.reset();
}

void DragCue::grab() {
    hideHand();
    Prefs::set(SavedKeys::dragLearned, true);
    if (held_ || !object_) return;
    held_ = true;
    lit_.clear();
    if (look_) lit_.emplace_back(look_, look_->color());
    if (engine::GameObject* knob = knobOf(*object_))
        if (auto* sprite = knob->getComponent<engine::SpriteRenderer>())
            lit_.emplace_back(sprite, sprite->color());
    for (auto& [colorable, rest] : lit_) colorable->setColor(LevelArt::lighter(rest, kHeldLighter));
}

void DragCue::release() {
    if (!held_) return;
    held_ = false;
    // The object may be gone with its level; its parts went with it.
    if (object_)
        for (auto& [colorable, rest] : lit_) colorable->setColor(rest);
    lit_.clear();
}

void DragCue::wiggle() {
    engine::GameObject* object = object_.get();
    if (!object) return;
    auto* shape = object->getComponent<engine::ShapeRenderer>();
    engine::Transform& t = object->transform();
    // The way along in the object's own axes: its children and its shape's offset are local.
    const engine::Vec2 local =
        t.inverseTransformPoint(t.position() + along_) - t.inverseTransformPoint(t.position());
    auto shown = wiggled_;
    engine::Ref<engine::GameObject> keep(object);
    auto place = [keep, shape, shown](engine::Vec2 offset) {
        if (!keep) return;
        const engine::Vec2 delta = offset - *shown;
        *shown = offset;
        if (shape) shape->offset += delta;
        for (engine::GameObject* child : keep->children())
            child->transform().setLocalPosition(child->transform().localPosition() + delta);
    };
    auto& tweens = object->world().engine().tweens();
    if (owner_) tweens.killTweensOwnedBy(owner_);
    tweens
        .value(object, 0.0f, 1.0f, kWiggleSeconds,
               [place, local](float p) {
                   // Three swings that die away, ending exactly at rest.
                   const float swing = p >= 1.0f ? 0.0f : std::sin(p * 6.2831853f * 3.0f) * (1.0f - p);
                   place(local * (swing * kWiggleUnits));
               })
        .setEase(engine::Ease::Linear)
        .setOwner(owner_);
}

}  // namespace game
