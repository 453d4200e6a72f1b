#include "levelplay/LevelArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "levelplay/DrainArt.h"
#include "levelplay/GrateArt.h"
#include "levelplay/GutterArt.h"
#include "levelplay/LavaDestroyer.h"
#include "levelplay/PinPathMover.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "levelplay/PingPongMove.h"
#include "levelplay/PipeArt.h"
#include "levelplay/TriggerButton.h"
#include "levelplay/Wood.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeRenderer;
using engine::SpriteRenderer;
using engine::Vec2;

struct Look {
    float outlineKeep;  // outline = fill colour times this
    float outlinePx;
    float highlightToWhite;
    float highlightPx;
    float cornerPx;
};

// Square corners on the big shapes: an unturned square box is filled as plain rectangles, the
// renderer's fast path; a round one is a triangle fan over its whole area.
constexpr Look kWall{0.5f, 5, 0.28f, 8, 0};
constexpr Look kPin{0.45f, 4, 0.5f, 6, 24};
constexpr Look kWood{0.45f, 4, 0.32f, 6, 0};
constexpr Look kButton{0.45f, 4, 0.55f, 10, 0};
constexpr Look kSpikes{0.4f, 3, 0.6f, 4, 0};

void style(ShapeRenderer& shape, const Look& look) {
    const Color c = shape.color();
    shape.outlineColor = LevelArt::darker(c, look.outlineKeep);
    shape.outlineWidth = look.outlinePx;
    shape.highlightColor = LevelArt::lighter(c, look.highlightToWhite);
    shape.highlightWidth = look.highlightPx;
    shape.cornerRadius = look.cornerPx;
}

void knob(GameObject& pin, const ShapeRenderer& shape, Vec2 at, const char* picture, float diameter,
          int order) {
    SpriteRenderer* base = LevelArt::childSprite(pin, LevelArt::kKnobName, picture);
    base->gameObject().transform().setLocalPosition(at);
    base->size = {diameter, diameter};
    base->setColor(shape.color().withAlpha(1));
    base->sortingLayer = shape.sortingLayer;
    base->sortingOrder = order;
    SpriteRenderer* gloss = LevelArt::childSprite(pin, LevelArt::kGlossName, LevelArt::kKnobGloss);
    gloss->gameObject().transform().setLocalPosition(at);
    gloss->size = {diameter, diameter};
    gloss->sortingLayer = shape.sortingLayer;
    gloss->sortingOrder = order + 1;
}

float thickness(const ShapeRenderer& shape) {
    return shape.shape == ShapeRenderer::Shape::Circle ? shape.radius * 2
                                                       : std::min(shape.size.x, shape.size.y);
}

bool isPin(const GameObject& o) {
    return o.compareTag("Pin") || o.getComponent<PinPuller>() || o.getComponent<PinPullerType2>() ||
           o.getComponent<PinPathMover>();
}

// A pin's look and its handle at the end the player pulls (a lever's away from its pivot, a path
// mover's in its middle).
void pinArt(GameObject& o, ShapeRenderer& shapeRef, int knobOrder) {
    ShapeRenderer* shape = &shapeRef;
    style(*shape, kPin);
    const float t = thickness(*shape);
    if (o.getComponent<PinPathMover>()) {
        style(*shape, kButton);
        knob(o, *shape, shape->offset, LevelArt::kPathButton, t, knobOrder);
    } else if (auto* lever = o.getComponent<PinPullerType2>()) {
        (void)lever;
        // The grip is the end away from the pivot (the object's own origin).
        knob(o, *shape, LevelArt::knobEnd(*shape, shape->offset), LevelArt::kLeverKnob,
             std::max(0.8f, t * 1.8f), knobOrder);
    } else if (auto* pull = o.getComponent<PinPuller>(); pull && shape->shape == ShapeRenderer::Shape::Box) {
        Vec2 toward = shape->offset;
        if (pull->_pinType == PinPuller::puller && pull->targetPoint) {
            const Vec2 goal = pull->targetPoint->transform().position();
            const Vec2 here = o.transform().position();
            // In the pin's own axes: local coordinates of the goal minus those of the origin.
            toward = o.transform().inverseTransformPoint(goal) - o.transform().inverseTransformPoint(here);
            if (toward.lengthSquared() < 1e-8f) toward = shape->offset;
        } else if (pull->_pinType == PinPuller::dragger && pull->dragEnd) {
            toward = o.transform().inverseTransformPoint(pull->dragEnd->transform().position());
        }
        knob(o, *shape, LevelArt::knobEnd(*shape, toward), LevelArt::kPinKnob, std::max(0.8f, t * 1.8f),
             knobOrder);
    }
}

}  // namespace

GameObject& LevelArt::child(GameObject& parent, const std::string& name) {
    for (GameObject* c : parent.children())
        if (c->name() == name) return *c;
    GameObject* made = parent.world().createObject(name, &parent);
    made->setLayer(parent.layer());
    made->transform().setLocalPosition({0, 0});
    return *made;
}

SpriteRenderer* LevelArt::childSprite(GameObject& parent, const std::string& name,
                                      const std::string& picture) {
    GameObject& o = child(parent, name);
    auto* sprite = o.getComponent<SpriteRenderer>();
    if (!sprite) sprite = o.addComponent<SpriteRenderer>();
    sprite->sprite = picture;
    return sprite;
}

Color LevelArt::darker(Color c, float keep) {
    return {c.r * keep, c.g * keep, c.b * keep, c.a};
}

Color LevelArt::lighter(Color c, float t) {
    Color l = Color::lerp(c, Color::white(), t);
    l.a = c.a;
    return l;
}

Vec2 LevelArt::knobEnd(const ShapeRenderer& shape, Vec2 toward) {
    const bool alongX = shape.size.x >= shape.size.y;
    const Vec2 half = shape.size * 0.5f;
    const Vec2 axis = alongX ? Vec2{half.x, 0} : Vec2{0, half.y};
    const float lead = alongX ? toward.x : toward.y;
    return lead >= 0 ? shape.offset + axis : shape.offset - axis;
}

void LevelArt::apply(GameObject& level) {
    // Handles draw above everything the level drew, so one sticking out over a wall stays seen.
    int top = 0;
    for (auto* shape : level.getComponentsInChildren<ShapeRenderer>(true))
        top = std::max(top, shape->sortingOrder);
    const int knobOrder = top + 1;

    for (auto* shape : level.getComponentsInChildren<ShapeRenderer>(true)) {
        GameObject& o = shape->gameObject();
        if (isPin(o)) {
            pinArt(o, *shape, knobOrder);
            continue;
        }
        if (auto* button = o.getComponent<TriggerButton>()) {
            style(*shape, kButton);
            if (shape->shape == ShapeRenderer::Shape::Box) {
                // The picture sits on the plate: as wide as it, its cap standing above it.
                SpriteRenderer* art = LevelArt::childSprite(
                    o, kButtonArtName,
                    button->pressed() && !button->buttonPressed.empty() ? button->buttonPressed
                                                                        : std::string(kTriggerButton));
                const Vec2 size{shape->size.x, shape->size.x * 0.36f};
                art->gameObject().transform().setLocalPosition(shape->offset +
                                                               Vec2{0, (size.y - shape->size.y) * 0.5f});
                art->size = size;
                art->sortingLayer = shape->sortingLayer;
                art->sortingOrder = shape->sortingOrder + 1;
                if (button->buttonPressed.empty()) button->buttonPressed = kTriggerButtonPressed;
                // The picture is the button now; the flat plate under it would show at its corners.
                shape->setEnabled(false);
            }
            continue;
        }
        if (o.getComponent<Wood>() || o.name().find("Glass wood") != std::string::npos) {
            style(*shape, kWood);
            if (shape->shape == ShapeRenderer::Shape::Box) {
                SpriteRenderer* grain = LevelArt::childSprite(o, kGrainName, kWoodGrain);
                grain->gameObject().transform().setLocalPosition(shape->offset);
                // Inside the outline (at the level camera's 96 pixels a unit), so the plank keeps its bold
                // edge.
                const float inset = 2 * kWood.outlinePx / 96.0f;
                grain->size = {std::max(shape->size.x - inset, 0.01f),
                               std::max(shape->size.y - inset, 0.01f)};
                grain->sortingLayer = shape->sortingLayer;
                grain->sortingOrder = shape->sortingOrder;
            }
            continue;
        }
        // Spikes are triggers, yet the player must see their steel points.
        if (o.compareTag("Thorn")) {
            style(*shape, kSpikes);
            continue;
        }
        auto* collider = o.getComponent<engine::Collider>();
        if (collider && !collider->isTrigger() && GrateArt::passesWater(o)) {
            GrateArt::apply(*shape);
            continue;
        }
        // Walls and the other solid blocks (gates, moving scenery); triggers and drawn-only shapes
        // keep their flat look.
        if (collider && !collider->isTrigger()) style(*shape, kWall);
        if (auto* move = o.getComponent<PingPongMove>(); move && collider && !collider->isTrigger())
            GutterArt::apply(*shape, *move);
    }
    for (auto* drain : level.getComponentsInChildren<LavaDestroyer>(true))
        DrainArt::apply(drain->gameObject());
    // A level's lines are its pipes: the one the player draws and the fixed outlet it connects to.
    for (auto* line : level.getComponentsInChildren<engine::LineRenderer>(true)) PipeArt::apply(*line);
}

}  // namespace game
