#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "support/SkipOutsideCi.h"

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

// A headless display at canvas size, an engine with a render system and a main camera at the
// origin. Skips the test when no video at all can be opened here (fails it under CI=true).
class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::DisplayOptions options;
        options.headless = true;
        if (!display_.open(options)) SKIP_OUTSIDE_CI("no video: " << display_.error());
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 7});
        render_ = &engine_->addSystem<engine::RenderSystem>(engine_->world(), display_);
        engine::GameObject* cam = engine_->world().createObject("Main Camera");
        cam->setTag("MainCamera");
        camera_ = cam->addComponent<engine::Camera>();
        camera_->backgroundColor = engine::Color::black();
    }
    void TearDown() override {
        engine_.reset();
        display_.close();
    }

    engine::World& world() { return engine_->world(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->advance(1.0 / 60.0);
    }
    // One frame, drawn.
    void frame() {
        step();
        render_->render();
    }
    engine::GameObject* objectAt(const char* name, engine::Vec2 position) {
        engine::GameObject* o = world().createObject(name);
        o->transform().setPosition(position);
        return o;
    }
    // A canvas pixel of what was drawn last (the headless window is canvas-sized).
    Rgba pixel(engine::Vec2 canvas) {
        Uint32 p = 0;
        SDL_Rect r{int(canvas.x), int(canvas.y), 1, 1};
        SDL_RenderReadPixels(display_.renderer(), &r, SDL_PIXELFORMAT_RGBA8888, &p, 4);
        return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    Rgba pixelAtWorld(engine::Vec2 world) { return pixel(camera_->worldToCanvas(world)); }

    engine::Display display_;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

inline bool near(Rgba p, int r, int g, int b, int tol = 12) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace render_test
