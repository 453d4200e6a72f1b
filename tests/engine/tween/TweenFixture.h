/*
 * Gives the tween tests a common base: short access to the engine's tween system, objects placed
 * at a world position, and a minimal component whose colour can be animated.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineFixture.h"

namespace tween_test {

// A colour-carrying component, as sprites and texts are.
class Tint : public engine::Component, public engine::Colorable {
  public:
    engine::Color color() const override { return color_; }
    void setColor(engine::Color c) override { color_ = c; }

  private:
    // Opaque red, so a fade shows in alpha while red and green reveal unwanted changes.
    engine::Color color_ = {1, 0, 0, 1};
};

class TweenFixture : public testing_support::EngineFixture {
  protected:
    engine::TweenSystem& tweens() { return engine().tweens(); }

    engine::GameObject* make(engine::Vec2 position = {}, const char* name = "obj") {
        engine::GameObject* o = world().createObject(name);
        o->transform().setPosition(position);
        return o;
    }
    // Reads the world position; local values must be read from the transform.
    static float x(engine::GameObject* o) { return o->transform().position().x; }
    static float y(engine::GameObject* o) { return o->transform().position().y; }
    // Frames of the fixture's 1/60 s step in `seconds`.
    static int frames(double seconds) { return int(seconds * 60 + 0.5); }
};

}  // namespace tween_test
