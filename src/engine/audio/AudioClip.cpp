/*
 * Owns the decoded samples of one sound and frees them once, on request or on destruction.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string path, double durationSeconds, Mix_Chunk* chunk)
    : path_(std::move(path)), duration_(durationSeconds), chunk_(chunk) {}

AudioClip::AudioClip(std::string path, double durationSeconds)
    : path_(std::move(path)), duration_(durationSeconds) {}

AudioClip AudioClip::failed(std::string path, std::string error) {
    AudioClip clip;
    clip.path_ = std::move(path);
    // isValid goes by an empty error, so a failure without a reason needs some text to count as
    // one.
    clip.error_ = error.empty() ? "unknown error" : std::move(error);
    return clip;
}

// Emptying the other clip's pointer leaves a single owner, so the chunk is not freed twice.
AudioClip::AudioClip(AudioClip&& other) noexcept
    : path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      duration_(other.duration_),
      chunk_(std::exchange(other.chunk_, nullptr)) {}

AudioClip::~AudioClip() {
    releaseSamples();
}

void AudioClip::releaseSamples() {
    if (chunk_) Mix_FreeChunk(chunk_);
    // Cleared so that the destructor can call this again after an early release.
    chunk_ = nullptr;
}

}  // namespace engine
