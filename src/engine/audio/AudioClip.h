#pragma once
#include <string>

struct Mix_Chunk;

namespace engine {

// One loaded sound (WAV or OGG), decoded whole into memory. A clip that failed to load is still a
// clip: it reports the reason, lasts zero seconds and plays nothing, so a bad asset never takes the
// game down. Clips come from AudioSystem::load and are shared by the sources that use them.
class AudioClip {
  public:
    // A clip the mixer decoded. Takes ownership of the chunk.
    AudioClip(std::string path, double durationSeconds, Mix_Chunk* chunk);
    // A clip known only by its length, for runs without an audio device: it times like the real
    // sound but has no samples.
    AudioClip(std::string path, double durationSeconds);
    // A clip that failed to load.
    static AudioClip failed(std::string path, std::string error);

    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&&) = delete;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& path() const { return path_; }
    bool isValid() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    double durationSeconds() const { return duration_; }
    // Samples in the mixer's format; null without a device or when loading failed.
    Mix_Chunk* chunk() const { return chunk_; }

    // Frees the samples before the mixer closes; the clip keeps its length and keeps timing.
    void releaseSamples();

  private:
    AudioClip() = default;

    std::string path_;
    std::string error_;
    double duration_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
