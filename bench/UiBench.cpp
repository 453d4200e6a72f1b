/*
 * Measures the per-frame cost of the UI on one synthetic page, once for the update and once for
 * the drawing. Scene builds the engine, its input and UI systems and the page, and each benchmark
 * makes its own before the loop, so the set-up is not timed. The update benchmark advances whole
 * engine frames with the pointer held down, while the drawing one calls only the UI system's draw
 * on a headless display.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// A level's worth of objects (water drops) next to a page of 20 rows x 10 buttons with labels: the
// UI's per-frame work (layout pass, hit tests of a held pointer, tints) must stay well under a
// millisecond of a 16.7 ms frame.
struct Scene {
    engine::Engine engine;
    engine::Input* input;
    engine::UiSystem* ui;

    Scene() {
        input = &engine.addSystem<engine::Input>(&engine.clock());
        ui = &engine.addSystem<engine::UiSystem>(engine, input);
        auto& w = engine.world();
        for (int i = 0; i < 1000; ++i) w.createObject("Drop");
        auto* canvas = w.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        for (int r = 0; r < 20; ++r) {
            auto* row = w.createObject("Row", canvas);
            auto* rrt = row->addComponent<engine::RectTransform>();
            rrt->setAnchors({0, 1}, {1, 1});
            rrt->pivot = {0.5f, 1};
            rrt->sizeDelta = {0, 90};
            // Rows are 90 high at a pitch of 96, which leaves a gap of 6: row 2 sits at -192.
            rrt->setAnchoredPosition({0, -96.0f * float(r)});
            for (int c = 0; c < 10; ++c) {
                auto* b = w.createObject("Button", row);
                auto* brt = b->addComponent<engine::RectTransform>();
                // Column 3 spans the anchors 0.3 to 0.4 of the row; the negative sizeDelta then
                // makes the button 8 smaller than its cell both ways, so 82 high.
                brt->setAnchors({0.1f * float(c), 0}, {0.1f * float(c) + 0.1f, 1});
                brt->sizeDelta = {-8, -8};
                b->addComponent<engine::Image>()->setColor({0.2f, 0.4f, 0.8f, 1});
                b->addComponent<engine::Button>();
                auto* label = w.createObject("Label", b);
                label->addComponent<engine::RectTransform>()->stretchToParent();
                auto* t = label->addComponent<engine::Text>();
                t->text = std::to_string(r * 10 + c);
                t->fontSize = 36;
                t->alignment = engine::TextAnchor::MiddleCenter;
            }
        }
        // Pressed once and never released, so the frames measured later all run with a held
        // pointer.
        input->injectPointerDown({540, 300});
    }
};

void BM_UiFrame200Buttons1000Objects(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.input->injectPointerMove({540, 300});
        scene.engine.advance(1.0 / 60);
    }
}
BENCHMARK(BM_UiFrame200Buttons1000Objects)->Unit(benchmark::kMicrosecond);

// Drawing the same page headless (software renderer): images as triangles, labels from their cached
// textures.
void BM_UiDraw200Buttons(benchmark::State& state) {
    engine::Display display;
    engine::DisplayOptions options;
    options.headless = true;
    if (!display.open(options)) {
        state.SkipWithError("no video driver");
        return;
    }
    {
        // The inner block destroys the scene and the context before the display whose renderer
        // they use.
        engine::RenderContext context(display.renderer(), display.canvasWidth(), display.canvasHeight());
        Scene scene;
        // One draw outside the timing, so that first-use work such as making the label textures is
        // not measured.
        scene.ui->draw(context);
        for (auto _ : state) scene.ui->draw(context);
    }
}
BENCHMARK(BM_UiDraw200Buttons)->Unit(benchmark::kMillisecond);

}  // namespace
