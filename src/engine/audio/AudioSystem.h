#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"

namespace engine {

class AudioClip;
class AudioSource;
class AudioStream;

// The sound device, the clip cache, every live source and every live stream.
//
// Opening can fail (no sound card, a bad driver name, a second system while one holds the mixer):
// the system then logs one warning and runs silent, with clips timed from their files and sources
// behaving exactly as with a device. Headless runs and tests pass driver "dummy" (or set
// SDL_AUDIODRIVER=dummy). One system at a time holds the mixer; instance() is the live one.
class AudioSystem {
  public:
    struct Options {
        // SDL audio driver; empty leaves the choice to SDL (and SDL_AUDIODRIVER).
        std::string driver;
        // false runs silent without touching the device.
        bool openDevice = true;
        int frequency = 44100;
        // Channels allocated up front; more are added when sources outnumber them.
        int channels = 16;
        // Relative clip paths are looked up here.
        std::filesystem::path assetRoot;
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    static AudioSystem* instance() { return instance_; }

    // True when the mixer is open and sound reaches a device (possibly the dummy one).
    bool isOpen() const { return open_; }
    const std::string& driverName() const { return driverName_; }

    // The clip at PATH, loaded once and kept until unload or shutdown. Never null: a missing or bad
    // file gives a failed clip (isValid() false, error() says why) and an error line in the log.
    // Failures are not cached, so a fixed file loads on the next call.
    std::shared_ptr<const AudioClip> load(const std::string& path);
    void unload(const std::string& path);
    std::size_t cachedClipCount() const { return clips_.size(); }

    // Moves every source: gameSeconds count down delays (so a paused game holds them),
    // unscaledSeconds advance the sounds, as the device does.
    void update(double gameSeconds, double unscaledSeconds);
    void update(double seconds) { update(seconds, seconds); }

    // Master volume of a bus, 0 … 1, multiplied into each of its sources and streams.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;

    // The frames AudioStream takes: the mixer's rate and channel count, interleaved 16-bit (without
    // a device, the rate asked for and two channels).
    int streamRate() const;
    int streamChannels() const;
    std::size_t streamCount() const;
    // Adds every stream's next `frames` frames into out (stream format), as the device's mixer does
    // after the channels and the music; the frames count as played. Without a device nothing calls
    // it but a caller that renders the sound itself.
    void mixStreams(std::int16_t* out, int frames);
    // Guards the streams' queues against the device's thread; AudioStream takes it.
    std::mutex& streamLock() const { return streamLock_; }

  private:
    friend class AudioSource;
    friend class AudioStream;

    void attach(AudioSource* source);
    void detach(AudioSource* source);
    void attach(AudioStream* stream);
    void detach(AudioStream* stream);
    static void postMix(void* system, std::uint8_t* bytes, int length);
    int acquireChannel();
    void releaseChannel(int channel);
    std::filesystem::path resolve(const std::string& path) const;
    void open();
    void close();
    void unhookStreams();

    static inline AudioSystem* instance_ = nullptr;

    Options options_;
    bool open_ = false;
    bool sdlAudioInit_ = false;
    bool ownsMixer_ = false;
    std::string driverName_;
    int frequency_ = 0, deviceChannels_ = 0;
    unsigned short format_ = 0;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioStream*> streams_;  // under streamLock_
    mutable std::mutex streamLock_;
    bool streamsHooked_ = false;
    std::vector<bool> channelUsed_;
    float busVolume_[2] = {1, 1};
};

}  // namespace engine
