#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBus.h"

namespace engine {

class AudioSystem;

// Sound that is made while it plays, such as a video's sound track. The producer hands over
// interleaved 16-bit frames in the system's stream format (sampleRate(), channels()) on the main
// thread; the device's mixer takes them on its own thread and adds them over the channels and the
// music. Without a device the system takes them as unscaled time passes (AudioSystem::update), so
// a stream is timed the same with a card, the dummy driver or no device at all.
//
// The queue holds at most kMaxQueuedSeconds; what would overflow it pushes out the oldest frames.
// A stream that outlives its system keeps counting what it is handed and plays nothing.
class AudioStream {
  public:
    static constexpr double kMaxQueuedSeconds = 2.0;

    explicit AudioStream(AudioSystem& system, AudioBus bus = AudioBus::Effects);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;
    ~AudioStream();

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }
    AudioBus bus() const { return bus_; }
    bool attached() const { return system_ != nullptr; }

    // Appends `frames` frames (frames × channels() samples).
    void queue(const std::int16_t* samples, int frames);
    // Silent at once: everything waiting is dropped.
    void clear();
    // Drops up to `frames` of the oldest waiting frames (a producer catching up with its clock).
    void dropOldest(int frames);
    // Held: the mixer takes nothing and what waits stays for the resume.
    void setPaused(bool paused);
    bool paused() const;
    // 0 … 1, clamped; multiplied with the bus volume.
    void setVolume(float volume);
    float volume() const;

    // Frames handed over and not yet taken by the mixer.
    int queuedFrames() const;
    // Frames handed over in all, and taken by the mixer in all (dropped ones count in neither).
    std::uint64_t framesQueued() const;
    std::uint64_t framesPlayed() const;

  private:
    friend class AudioSystem;

    // Under the system's stream lock.
    void pushLocked(const std::int16_t* samples, int frames);
    void dropLocked(int frames);
    // Adds up to `frames` waiting frames into out, times gain, and drops them; returns how many.
    int mixLocked(std::int16_t* out, int frames, float gain);
    // Takes `seconds` of sound as a device would, without rendering it (no device).
    void elapseLocked(double seconds);
    void detach();

    AudioSystem* system_;
    AudioBus bus_;
    int rate_;
    int channels_;
    // A ring of samples: size_ frames waiting from head_ on.
    std::vector<std::int16_t> ring_;
    std::size_t head_ = 0, size_ = 0;
    std::uint64_t queued_ = 0, played_ = 0;
    double owedFrames_ = 0;  // part-frames of elapsed time, without a device
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
