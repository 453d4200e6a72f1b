#pragma once

namespace engine {

// A piece of the engine that the frame loop drives (physics, tweens, input, audio, rendering).
// Each hook is called once per frame (fixedStep once per fixed step) in the order the systems
// were added.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // Before any component runs: input sampling.
    virtual void beginFrame() {}
    // After the components' fixed update, once per 0.02 s step of game time.
    virtual void fixedStep(float) {}
    // After the components' frame update and the scheduler: tweens, audio.
    virtual void update(float /*dt*/, float /*unscaledDt*/) {}
    // After late update and end-of-frame waits, before destruction is flushed.
    virtual void endFrame() {}
};

}  // namespace engine
