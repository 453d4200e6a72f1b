#pragma once
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Subsystem.h"

namespace engine {

// Puts the audio system on the engine's frame loop: every frame it hands the sources that frame's
// game time (delays) and unscaled time (playing sounds), so audio keeps the engine clock's pace,
// pauses included. Either owns its system or drives one the caller keeps alive longer.
//
//   engine.addSystem<AudioSubsystem>(options);
class AudioSubsystem : public Subsystem {
  public:
    explicit AudioSubsystem(AudioSystem::Options options = {});
    explicit AudioSubsystem(AudioSystem& system);
    ~AudioSubsystem() override;

    AudioSystem& audio() { return *system_; }

    void update(float dt, float unscaledDt) override;

  private:
    std::unique_ptr<AudioSystem> owned_;
    AudioSystem* system_;
};

}  // namespace engine
