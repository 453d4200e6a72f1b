// One engine frame (one 0.02 s physics step) of a level reservoir made by the liquid components
// from the shipped templates, after the pile has settled: a WaterCreator grid of water drops, and
// a ParticleGenerator block of DynamicParticles (which also stretch and shrink every frame).
// Compare with PhysicsStep/engine for the bare bodies; a phone core is 1.5-3x slower than a desktop.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/register/EngineComponents.h"
#include "levelplay/ParticleGenerator.h"
#include "levelplay/WaterCreator.h"
#include "levelplay/register/LiquidComponents.h"

namespace {

constexpr float kStep = 0.02f;
// 150 frames of 0.02 s give the pile 3 s of game time to settle.
constexpr int kSettleFrames = 150;
constexpr int kTimedFrames = 200;
// Creator scale that packs the 0.26-wide drops one cell apart.
constexpr float kCell = 0.27f;

// x and y are the centre, w and h the full size: the floor, centred at y -0.5 and 1 high, has its
// top at 0.
void wall(engine::World& world, float x, float y, float w, float h) {
    engine::GameObject* o = world.createObject("Wall");
    o->setLayer(10);
    o->transform().setPosition({x, y});
    o->addComponent<engine::BoxCollider>(engine::Vec2{w, h});
}

// build receives the placed Water object and adds the component that makes the liquid. spacing has
// to match the distance that component leaves between bodies, because the box's width and the
// liquid's origin are worked out from it.
template <class Build>
void reservoirFrame(benchmark::State& state, float spacing, Build build) {
    const int count = int(state.range(0));
    // About twice as many columns as rows, both rounded up. 300 gives 25 columns and 12 rows,
    // exactly 300 cells; 600 gives 35 and 18, which is 630, so the grid can exceed the count asked
    // for.
    const int columns = int(std::ceil(std::sqrt(count * 2.0)));
    const int rows = (count + columns - 1) / columns;
    const float width = float(columns) * spacing + 0.5f;

    // Filled before the scene manager receives it, and declared before the engine so that it is
    // destroyed after it.
    engine::ComponentRegistry registry;
    engine::registerEngineComponents(registry);
    game::registerLiquidComponents(registry);
    engine::Engine engine;
    engine::PhysicsSettings settings;
    settings.continuousPhysics = false;
    auto& physics = engine.addSystem<engine::PhysicsWorld>(settings);
    engine.addSystem<engine::SceneManager>(engine, registry);
    engine::World& world = engine.world();
    // The side walls' inner faces stand at -width / 2 and width / 2, and they reach from y -0.5 to
    // 20.5.
    wall(world, 0, -0.5f, width + 2, 1);
    wall(world, -width / 2 - 0.5f, 10, 1, 21);
    wall(world, width / 2 + 0.5f, 10, 1, 21);

    world.beginBatch();
    engine::GameObject* water = world.createObject("Water");
    // With 300 drops at 0.27 the width is 7.25, which puts the origin at x -3.24 and y 3.74.
    water->transform().setPosition({-width / 2 + 0.25f + spacing / 2, 0.5f + float(rows) * spacing});
    build(*water, rows, columns);
    world.endBatch();

    for (int i = 0; i < kSettleFrames; ++i) engine.advance(kStep);
    // Read after settling, so the check below covers the timed frames alone. A frame with no step
    // or with two would make the time per frame mean something else.
    const auto before = physics.stepCount();
    for (auto _ : state) engine.advance(kStep);
    if (physics.stepCount() - before != std::uint64_t(state.iterations()))
        state.SkipWithError("not one step a frame");
    state.counters["bodies"] = double(physics.bodyCount());
}

void LiquidWaterGrid(benchmark::State& state) {
    reservoirFrame(state, kCell, [&](engine::GameObject& water, int rows, int columns) {
        water.transform().setLocalScale({kCell, kCell});
        auto* creator = water.addComponent<game::WaterCreator>();
        // Relies on the scene manager that reservoirFrame adds before it calls build.
        auto* scenes = water.world().engine().system<engine::SceneManager>();
        creator->waterParticle = engine::TemplateRef("WaterParticle", &scenes->templates());
        creator->_liquidType = game::WaterCreator::liquidType::water;
        creator->isPipe = false;
        creator->rows = rows;
        creator->columns = columns;
        creator->GScale = 1;
    });
}

// Takes the spacing from the generator's own constant, so the box follows if that changes.
void LiquidDynamicBlock(benchmark::State& state) {
    reservoirFrame(state, game::ParticleGenerator::kSpacing,
                   [&](engine::GameObject& water, int rows, int columns) {
                       auto* generator = water.addComponent<game::ParticleGenerator>();
                       generator->rows = rows;
                       generator->columns = columns;
                   });
}

}  // namespace

// Each Arg arrives as state.range(0). The fixed iteration count makes every run time the same
// stretch after settling.
BENCHMARK(LiquidWaterGrid)
    ->Name("LiquidFrame/waterGrid")
    ->Arg(300)
    ->Arg(600)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LiquidDynamicBlock)
    ->Name("LiquidFrame/dynamicBlock")
    ->Arg(300)
    ->Arg(600)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
