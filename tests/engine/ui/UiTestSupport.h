#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "support/LogLines.h"

namespace uitest {

// A headless engine with Input and the UI system, and helpers to build a small UI.
class UiFixture : public testing_support::EngineFixture {
  protected:
    UiFixture() {
        input_ = &engine().addSystem<engine::Input>(&clock());
        ui_ = &engine().addSystem<engine::UiSystem>(engine(), input_);
    }

    engine::Input& input() { return *input_; }
    engine::UiSystem& ui() { return *ui_; }

    engine::GameObject* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* o = world().createObject(name);
        o->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // A centre-anchored element of `size` at anchoredPosition `pos` (canvas pixels, y up).
    engine::GameObject* element(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                                engine::Vec2 pos = {}) {
        engine::GameObject* o = world().createObject(name, parent);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(pos);
        return o;
    }

    engine::Button* button(engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                           engine::Vec2 pos = {}) {
        engine::GameObject* o = element(parent, name, size, pos);
        o->addComponent<engine::Image>();
        return o->addComponent<engine::Button>();
    }

    // Press and release at a canvas pixel (y down), one frame apart.
    void tap(engine::Vec2 at) {
        input().injectPointerMove(at);
        input().injectPointerDown(at);
        step();
        input().injectPointerUp(at);
        step();
    }

    engine::Input* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
};

// An offscreen window and software renderer at canvas size; tests leave with SKIP_OUTSIDE_CI when no
// video driver works.
class HeadlessDisplay {
  public:
    HeadlessDisplay() {
        engine::DisplayOptions options;
        options.headless = true;
        if (!display_.open(options)) return;
        context_ = std::make_unique<engine::RenderContext>(display_.renderer(), display_.canvasWidth(),
                                                           display_.canvasHeight());
    }
    bool ok() const { return context_ != nullptr; }
    engine::RenderContext& context() { return *context_; }
    void clear() { context_->clear(engine::Color::black()); }
    // RGBA bytes of a canvas-pixel rectangle of what was drawn.
    std::vector<std::uint8_t> read(int x, int y, int w, int h) const {
        std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
        SDL_Rect r{x, y, w, h};
        SDL_RenderReadPixels(display_.renderer(), &r, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4);
        return px;
    }
    // Pixels in the rectangle whose red, green or blue passes `threshold`.
    int litPixels(int x, int y, int w, int h, int threshold = 128) const {
        auto px = read(x, y, w, h);
        int lit = 0;
        for (std::size_t i = 0; i < px.size(); i += 4)
            if (px[i] > threshold || px[i + 1] > threshold || px[i + 2] > threshold) ++lit;
        return lit;
    }

  private:
    engine::Display display_;
    std::unique_ptr<engine::RenderContext> context_;
};

}  // namespace uitest
