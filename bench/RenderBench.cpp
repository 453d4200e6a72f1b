#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LiquidBuffer.h"
#include "engine/render/LiquidParticle.h"
#include "engine/render/LiquidRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

// A reservoir of drops 0.25 units apart, as a level's water grid lays them out.
template <class F>
void reservoir(int count, F place) {
    const int columns = 25;
    for (int i = 0; i < count; ++i)
        place(engine::Vec2{-3 + 0.25f * float(i % columns), -2 + 0.25f * float(i / columns)});
}

// The CPU part of the liquid look alone: 500 drops into the 270 x 480 buffer, three blur passes,
// threshold into RGBA. Must stay a small part of a 16.7 ms frame on this machine (a phone core is
// 1.5-3x slower).
void BM_LiquidBuffer500Drops(benchmark::State& state) {
    engine::LiquidBuffer buffer;
    buffer.resize(270, 480);
    std::vector<std::uint8_t> rgba(270 * 480 * 4);
    for (auto _ : state) {
        buffer.begin();
        reservoir(int(state.range(0)), [&](engine::Vec2 p) {
            buffer.addDisc({135 + p.x * 24, 240 - p.y * 24}, 3.75f);
        });
        buffer.blur(3, 0.6f);
        auto r = buffer.region();
        buffer.writeRgba(rgba.data() + (std::size_t(r.y0) * 270 + std::size_t(r.x0)) * 4, 270 * 4,
                         {0.2f, 0.5f, 1, 0.9f}, 0.45f, 0.08f);
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LiquidBuffer500Drops)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the software renderer: a background, level art as shapes, and
// either 500 drops through one liquid layer or 500 small sprites.
struct Scene {
    engine::Display display;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderSystem* render = nullptr;

    bool open() {
        engine::DisplayOptions o;
        o.headless = true;
        if (!display.open(o)) return false;
        engine = std::make_unique<engine::Engine>();
        render = &engine->addSystem<engine::RenderSystem>(engine->world(), display);
        engine->world().createObject("Main Camera")->addComponent<engine::Camera>();
        for (int i = 0; i < 10; ++i) {
            auto* wall = engine->world().createObject("Wall");
            wall->transform().setPosition({-4.5f + float(i), -6});
            engine::ShapeRenderer::box(*wall, {0.8f, 0.4f}, {0.5f, 0.4f, 0.3f, 1});
        }
        return true;
    }
    ~Scene() {
        engine.reset();
        display.close();
    }
};

// The baseline the two below add to: clearing the canvas and drawing the level art.
void BM_FrameEmpty(benchmark::State& state) {
    Scene scene;
    if (!scene.open()) {
        state.SkipWithError("no video");
        return;
    }
    scene.engine->advance(1.0 / 60);
    for (auto _ : state) {
        scene.render->render();
        SDL_RenderFlush(scene.display.renderer());
    }
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);

void BM_FrameWithLiquid(benchmark::State& state) {
    Scene scene;
    if (!scene.open()) {
        state.SkipWithError("no video");
        return;
    }
    auto& world = scene.engine->world();
    world.createObject("Water")->addComponent<engine::LiquidRenderer>("water",
                                                                      engine::Color{0.2f, 0.5f, 1, 0.9f});
    reservoir(int(state.range(0)), [&](engine::Vec2 p) {
        auto* o = world.createObject("Drop");
        o->transform().setPosition(p);
        o->addComponent<engine::LiquidParticle>("water", 0.12f);
    });
    scene.engine->advance(1.0 / 60);
    for (auto _ : state) {
        scene.render->render();
        // The renderer queues its commands; make it do the drawing inside the timing.
        SDL_RenderFlush(scene.display.renderer());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithLiquid)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_FrameWithSprites(benchmark::State& state) {
    Scene scene;
    if (!scene.open()) {
        state.SkipWithError("no video");
        return;
    }
    // A stone drawn from an SVG with a gradient, as the level art is.
    const auto dir = std::filesystem::temp_directory_path() / "pinfish-bench-sprites";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "stone.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                                     << R"(<defs><radialGradient id="g"><stop offset="0" stop-color="#ccc"/>)"
                                     << R"(<stop offset="1" stop-color="#555"/></radialGradient></defs>)"
                                     << R"svg(<circle cx="32" cy="32" r="30" fill="url(#g)"/></svg>)svg";
    const auto savedRoot = engine::TextureCache::assetRoot();
    engine::TextureCache::setAssetRoot(dir);
    auto& world = scene.engine->world();
    reservoir(int(state.range(0)), [&](engine::Vec2 p) {
        auto* o = world.createObject("Stone");
        o->transform().setPosition(p);
        o->transform().setRotation(p.x * 40);
        auto* s = o->addComponent<engine::SpriteRenderer>("stone.svg");
        s->size = {0.24f, 0.24f};
    });
    scene.engine->advance(1.0 / 60);
    for (auto _ : state) {
        scene.render->render();
        // The renderer queues its commands; make it do the drawing inside the timing.
        SDL_RenderFlush(scene.display.renderer());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::TextureCache::setAssetRoot(savedRoot);
}
BENCHMARK(BM_FrameWithSprites)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
