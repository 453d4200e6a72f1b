/*
 * Sets up and tears down the engine, tracks which one is current, and runs the frame passes in a
 * fixed order. Destruction is flushed last, after the systems have ended the frame.
 */
#include "engine/core/Engine.h"

#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : scheduler_(clock_), random_(config.seed) {
    world_ = std::make_unique<World>(*this);
    // Added first, so tweens come before later systems in the system loops.
    tweens_ = &addSystem<TweenSystem>(clock_);
    // Kept so that an engine made while another is current hands the role back when destroyed.
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Components release what they hold in systems (bodies, tweens) before the systems go.
    world_.reset();
    systems_.clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::current() {
    return g_current;
}

Clock& time() {
    return g_current->clock();
}

void Engine::advance(double realSeconds) {
    clock_.beginFrame(realSeconds);
    for (auto& s : systems_) s->beginFrame();
    world_->runStarts();
    const int steps = clock_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        // While set, the clock's deltaTime() reports the fixed step; it is cleared before dt is
        // read below.
        clock_.setInFixedStep(true);
        world_->fixedUpdate(Clock::kFixedDeltaTime);
        for (auto& s : systems_) s->fixedStep(Clock::kFixedDeltaTime);
        clock_.setInFixedStep(false);
    }
    const float dt = clock_.deltaTime();
    world_->update(dt);
    scheduler_.update();
    for (auto& s : systems_) s->update(dt, clock_.unscaledDeltaTime());
    world_->lateUpdate(dt);
    scheduler_.endOfFrame();
    for (auto& s : systems_) s->endFrame();
    world_->flushDestroyed();
}

}  // namespace engine
