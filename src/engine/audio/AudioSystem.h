#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"

namespace engine {

class AudioClip;
class AudioSource;

// The sound device, the clip cache and every live source.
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

    // Master volume of a bus, 0 … 1, multiplied into each of its sources.
    void setBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const;

  private:
    friend class AudioSource;

    void attach(AudioSource* source);
    void detach(AudioSource* source);
    int acquireChannel();
    void releaseChannel(int channel);
    std::filesystem::path resolve(const std::string& path) const;
    void open();
    void close();

    static AudioSystem* instance_;

    Options options_;
    bool open_ = false;
    bool sdlAudioInit_ = false;
    bool ownsMixer_ = false;
    std::string driverName_;
    int frequency_ = 0, deviceChannels_ = 0;
    unsigned short format_ = 0;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<bool> channelUsed_;
    float busVolume_[2] = {1, 1};
};

}  // namespace engine
