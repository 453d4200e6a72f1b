#include "engine/audio/AudioSource.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource(AudioSystem& system, AudioBus bus)
    : system_(&system), bus_(bus), loop_(bus == AudioBus::Music) {
    system_->attach(this);
}

AudioSource::~AudioSource() {
    if (!system_) return;
    system_->releaseChannel(channel_);
    system_->detach(this);
}

void AudioSource::detach() {
    // The system is going away and the mixer with it: nothing can play or move this source again.
    playing_ = pending_ = false;
    position_ = delayLeft_ = 0;
    system_ = nullptr;
    channel_ = -1;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    stop();
    clip_ = std::move(clip);
}

bool AudioSource::playable() const {
    return system_ && enabled_ && clip_ && clip_->isValid() && clip_->durationSeconds() > 0;
}

void AudioSource::play() {
    stop();
    if (!enabled_) {
        logDebug("Audio: play on a disabled source ignored");
        return;
    }
    if (playable()) startNow();
}

void AudioSource::playDelayed(double seconds) {
    if (!(seconds > 0)) {
        play();
        return;
    }
    stop();
    if (!playable()) return;
    pending_ = true;
    delayLeft_ = seconds;
}

void AudioSource::stop() {
    // Halt even after the sound's time is up, so a tail still on the device goes quiet at once.
    haltDevice();
    playing_ = pending_ = false;
    position_ = 0;
    delayLeft_ = 0;
}

void AudioSource::startNow() {
    playing_ = true;
    pending_ = false;
    position_ = 0;
    startDevice();
}

void AudioSource::update(double gameSeconds, double playSeconds) {
    if (pending_) {
        delayLeft_ -= gameSeconds;
        // A small epsilon keeps a delay of n frames from landing a frame late through rounding.
        if (delayLeft_ > 1e-9) return;
        // The part of this frame after the delay ran out already counts as playing.
        const double over = std::max(0.0, -delayLeft_);
        const double carried = gameSeconds > 0 ? over * (playSeconds / gameSeconds) : 0.0;
        startNow();
        playSeconds = carried;
    }
    if (!playing_) return;
    const double length = clip_->durationSeconds();
    position_ += playSeconds;
    if (position_ + 1e-9 < length) return;
    if (loop_) {
        position_ = std::fmod(position_, length);
        // Looping switched on mid-sound: the channel played the clip once, so start it again.
        if (!deviceLoops_) startDevice();
        return;
    }
    // Looping switched off mid-sound: the channel would go round again, so end it here. A clip
    // started once is left to finish on the device; it is at most a buffer behind.
    if (deviceLoops_) haltDevice();
    playing_ = false;
    position_ = 0;
}

void AudioSource::startDevice() {
    deviceLoops_ = loop_;
    if (!system_ || !clip_ || !clip_->chunk()) return;
    if (channel_ < 0) channel_ = system_->acquireChannel();
    if (channel_ < 0) return;
    applyVolume();
    if (Mix_PlayChannel(channel_, clip_->chunk(), loop_ ? -1 : 0) < 0)
        logWarning("Audio: cannot play '", clip_->path(), "': ", Mix_GetError());
}

void AudioSource::haltDevice() {
    if (channel_ >= 0) Mix_HaltChannel(channel_);
}

void AudioSource::applyVolume() {
    if (channel_ < 0 || !system_) return;
    const float v = mute_ ? 0.0f : volume_ * system_->busVolume(bus_);
    Mix_Volume(channel_, int(std::lround(v * MIX_MAX_VOLUME)));
}

void AudioSource::setMute(bool on) {
    mute_ = on;
    applyVolume();
}

void AudioSource::setEnabled(bool on) {
    if (!on) stop();
    enabled_ = on;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

}  // namespace engine
