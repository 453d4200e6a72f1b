/*
 * Passes each frame's two times on to the AudioSystem behind system_, which points either into
 * owned_ or at the caller's system.
 */
#include "engine/audio/AudioSubsystem.h"

namespace engine {

AudioSubsystem::AudioSubsystem(AudioSystem::Options options)
    : owned_(std::make_unique<AudioSystem>(std::move(options))), system_(owned_.get()) {}

AudioSubsystem::AudioSubsystem(AudioSystem& system) : system_(&system) {}

AudioSubsystem::~AudioSubsystem() = default;

void AudioSubsystem::update(float dt, float unscaledDt) {
    system_->update(dt, unscaledDt);
}

}  // namespace engine
