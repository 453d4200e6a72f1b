// One physics step of a reservoir of circle particles settling, through the engine (game objects
// with Rigidbody + CircleCollider, stepped by the engine's fixed step) and through Box2D directly.
// Both run the same bodies: radius 0.25, gravity scale 6, 0.02 s, 8 velocity / 3 position iterations,
// continuous collision off as the particles run in the game (the CCD variants turn it on).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kRadius = 0.25f;
constexpr float kSpacing = 0.55f;
constexpr float kGravityScale = 6;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
// Fixed, so both variants time the same stretch of the pile's settling.
constexpr int kTimedSteps = 200;
// Repeated, and interleaved at random by scripts/bench, for the figures of each on its own.
constexpr int kRepetitions = 9;

// The particles start as a grid about twice as wide as high inside a box with 1-unit walls.
struct Layout {
    int columns;
    int rows;
    float innerWidth;
    float innerHeight;

    explicit Layout(int count) {
        columns = int(std::ceil(std::sqrt(count * 2.0)));
        rows = (count + columns - 1) / columns;
        innerWidth = float(columns) * kSpacing + 1;
        innerHeight = float(rows) * kSpacing + 2;
    }
    // Centre and size of the floor and the two walls.
    struct Wall {
        float x, y, w, h;
    };
    Wall walls[3] = {};
    void makeWalls() {
        walls[0] = {0, -0.5f, innerWidth + 2, 1};
        walls[1] = {-innerWidth / 2 - 0.5f, innerHeight / 2, 1, innerHeight};
        walls[2] = {innerWidth / 2 + 0.5f, innerHeight / 2, 1, innerHeight};
    }
    float particleX(int i) const {
        return -innerWidth / 2 + 0.5f + kSpacing * float(i % columns) + kSpacing / 2;
    }
    float particleY(int i) const { return 1 + kSpacing * float(i / columns); }
};

// The pile as game objects with Rigidbody + CircleCollider, stepped by the engine's fixed step.
struct EnginePile {
    engine::Engine engine;
    engine::PhysicsWorld* physics = nullptr;

    EnginePile(int count, bool continuous) {
        Layout layout(count);
        layout.makeWalls();
        engine::PhysicsSettings settings;
        settings.continuousPhysics = continuous;
        physics = &engine.addSystem<engine::PhysicsWorld>(settings);
        engine::World& world = engine.world();
        engine::GameObject* reservoir = world.createObject("Reservoir");
        for (auto& w : layout.walls) {
            engine::GameObject* wall = world.createObject("Wall", reservoir);
            wall->transform().setPosition({w.x, w.y});
            wall->addComponent<engine::BoxCollider>(engine::Vec2{w.w, w.h});
        }
        engine::GameObject* water = world.createObject("Water");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* p = world.createObject("Particle", water);
            p->setLayer(9);
            p->transform().setPosition({layout.particleX(i), layout.particleY(i)});
            p->addComponent<engine::Rigidbody>()->setGravityScale(kGravityScale);
            p->addComponent<engine::CircleCollider>(kRadius);
        }
        for (int i = 0; i < kSettleSteps; ++i) step();
    }
    void step() { engine.advance(kStep); }
};

// The same bodies made in Box2D directly.
struct RawPile {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -9.81f));

    RawPile(int count, bool continuous) {
        Layout layout(count);
        layout.makeWalls();
        world->SetContinuousPhysics(continuous);
        for (auto& w : layout.walls) {
            b2BodyDef def;
            def.position.Set(w.x, w.y);
            b2Body* body = world->CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(w.w / 2, w.h / 2);
            body->CreateFixture(&box, 0);
        }
        for (int i = 0; i < count; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(layout.particleX(i), layout.particleY(i));
            def.gravityScale = kGravityScale;
            b2Body* body = world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = 0.2f;
            body->CreateFixture(&fd);
        }
        for (int i = 0; i < kSettleSteps; ++i) step();
    }
    void step() { world->Step(kStep, 8, 3); }
};

void engineStep(benchmark::State& state, bool continuous) {
    EnginePile pile(int(state.range(0)), continuous);
    const auto before = pile.physics->stepCount();
    for (auto _ : state) pile.step();
    if (pile.physics->stepCount() - before != std::uint64_t(state.iterations()))
        state.SkipWithError("not one step a frame");
    state.counters["bodies"] = double(pile.physics->bodyCount());
}

void rawStep(benchmark::State& state, bool continuous) {
    RawPile pile(int(state.range(0)), continuous);
    for (auto _ : state) pile.step();
    state.counters["bodies"] = double(pile.world->GetBodyCount() - 3);
}

// Both piles in one loop, a step of each in turn, each step timed on its own: whatever else the
// machine does falls on both alike (the separate benchmarks above move by 20-50 % with the load).
void PhysicsStepPaired(benchmark::State& state) {
    const int count = int(state.range(0));
    EnginePile withEngine(count, false);
    RawPile raw(count, false);
    double engineSeconds = 0, rawSeconds = 0;
    // Per block of steps: a burst of other work on the machine lands in one block, and the median
    // of the blocks' ratios leaves it out.
    constexpr int kBlock = 10;
    std::vector<double> blockRatios;
    double blockEngine = 0, blockRaw = 0;
    int inBlock = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (engineFirst)
            withEngine.step();
        else
            raw.step();
        const auto t1 = std::chrono::steady_clock::now();
        if (engineFirst)
            raw.step();
        else
            withEngine.step();
        const auto t2 = std::chrono::steady_clock::now();
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        const double e = engineFirst ? first : second, r = engineFirst ? second : first;
        engineSeconds += e, rawSeconds += r, blockEngine += e, blockRaw += r;
        if (++inBlock == kBlock) {
            if (blockRaw > 0) blockRatios.push_back(blockEngine / blockRaw);
            blockEngine = blockRaw = 0;
            inBlock = 0;
        }
        engineFirst = !engineFirst;  // neither always runs on the other's cache leftovers
    }
    state.counters["engine_ms"] = engineSeconds * 1000 / double(state.iterations());
    state.counters["raw_ms"] = rawSeconds * 1000 / double(state.iterations());
    state.counters["total_ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    std::sort(blockRatios.begin(), blockRatios.end());
    state.counters["ratio"] = blockRatios.empty() ? 0 : blockRatios[blockRatios.size() / 2];
}

void PhysicsStepEngine(benchmark::State& state) {
    engineStep(state, false);
}
void PhysicsStepRaw(benchmark::State& state) {
    rawStep(state, false);
}
void PhysicsStepCcdEngine(benchmark::State& state) {
    engineStep(state, true);
}
void PhysicsStepCcdRaw(benchmark::State& state) {
    rawStep(state, true);
}

}  // namespace

BENCHMARK(PhysicsStepEngine)
    ->Name("PhysicsStep/engine")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(kTimedSteps)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStepRaw)
    ->Name("PhysicsStep/raw")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(kTimedSteps)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStepPaired)
    ->Name("PhysicsStep/paired")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(2 * kTimedSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStepCcdEngine)
    ->Name("PhysicsStepCcd/engine")
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStepCcdRaw)
    ->Name("PhysicsStepCcd/raw")
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);
