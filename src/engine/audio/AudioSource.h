#pragma once
#include <memory>

#include "engine/audio/AudioBus.h"

namespace engine {

class AudioClip;
class AudioSystem;

// A player for one clip at a time, on a mixer channel of its own.
//
// Timing is the source's own: it counts its playback position from the time AudioSystem::update
// hands it, and a sound ends when that position reaches the clip's length. The device only renders
// what the source decides, so a run without a device (or the dummy driver's real-time thread, or a
// slow sanitizer build) gives the same answers for the same frame steps.
//
// - play() starts the clip from the beginning, replacing what was playing.
// - playDelayed(s) starts it after s seconds of game time (a paused game holds the delay). While
//   waiting, isPending() is true and isPlaying() is false.
// - isPlaying() is true from the start until a non-looping clip's length has passed, stop(), a new
//   clip, or disabling. A muted source plays silently and counts as playing.
// - A disabled source plays nothing: disabling stops it and play requests are ignored until it is
//   enabled again (enabling does not resume).
// - Pitch is kept for callers that read it back but not applied: SDL_mixer 2.6 cannot change a
//   channel's rate, and no sound of ours needs it.
// A source that outlives its AudioSystem goes quiet and ignores play requests. Main thread only.
class AudioSource {
  public:
    explicit AudioSource(AudioSystem& system, AudioBus bus = AudioBus::Effects);
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource();

    // Changing the clip stops the current sound. Null or a failed clip: play does nothing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void play();
    void playDelayed(double seconds);
    void stop();

    bool isPlaying() const { return playing_; }
    bool isPending() const { return pending_; }
    // Seconds into the clip (wraps when looping).
    double playbackPosition() const { return position_; }

    // A loop switched on or off mid-sound takes effect at the clip's end.
    void setLoop(bool on) { loop_ = on; }
    bool loop() const { return loop_; }
    void setMute(bool on);
    bool mute() const { return mute_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // 0 … 1, clamped.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    float pitch() const { return pitch_; }

    AudioBus bus() const { return bus_; }
    // The mixer channel this source renders on, or -1 (no device, or nothing played yet).
    int channel() const { return channel_; }

  private:
    friend class AudioSystem;

    // gameSeconds move a pending delay; playSeconds move the sound itself (the device keeps
    // playing through a paused game, so this is unscaled time).
    void update(double gameSeconds, double playSeconds);
    void startNow();
    bool playable() const;
    void startDevice();
    void haltDevice();
    void applyVolume();
    void detach();

    AudioSystem* system_;
    AudioBus bus_;
    std::shared_ptr<const AudioClip> clip_;
    double position_ = 0;
    double delayLeft_ = 0;
    float volume_ = 1;
    float pitch_ = 1;
    int channel_ = -1;
    bool playing_ = false;
    bool pending_ = false;
    bool loop_ = false;
    bool mute_ = false;
    bool enabled_ = true;
    bool deviceLoops_ = false;  // how the channel was started; loop_ may have changed since
};

}  // namespace engine
