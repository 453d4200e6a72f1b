#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"

namespace engine {

class TweenSystem;

struct EngineConfig {
    std::uint64_t seed = 12345;
};

// The running game: clock, scheduler, random numbers, subsystems and the object world.
// One frame = advance(realSeconds):
//   clock -> systems.beginFrame -> starts -> N x (components' fixed update, systems.fixedStep)
//   -> components' update -> scheduler -> systems.update -> late update -> end-of-frame waits
//   -> systems.endFrame -> destruction flush.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently made and still alive; game code reaches the clock through it.
    static Engine* current();

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    World& world() { return *world_; }
    TweenSystem& tweens() { return *tweens_; }

    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void advance(double realSeconds);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    Clock clock_;
    Scheduler scheduler_;
    Random random_;
    std::vector<std::unique_ptr<Subsystem>> systems_;
    std::unique_ptr<World> world_;
    TweenSystem* tweens_ = nullptr;
    Engine* previous_ = nullptr;
    bool quitRequested_ = false;
};

// Shorthand for the current engine's clock.
Clock& time();

}  // namespace engine
