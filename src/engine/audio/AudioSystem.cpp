/*
 * Opens the SDL mixer for at most one system per process, caches clips by resolved path and drives
 * the attached sources and streams. Sources advance in update() on the caller's thread. Streams
 * are pulled by the device's thread through postMix() and mixStreams() once hooked to a 16-bit
 * mixer, while a system without a device lets update() move them on by elapsed time. Both threads
 * meet at streamLock_, which covers the stream list. Shutdown lets go of sources, the stream hook,
 * streams and samples before the mixer closes.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileProbe.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The mixer is process-wide; the system that opened it is the only one that renders.
bool mixerHeld = false;

// SDL gives an empty string when no error is set; the fallback keeps the log line from ending in
// blank brackets.
std::string sdlError() {
    const char* e = SDL_GetError();
    return (e && *e) ? e : "unknown error";
}
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

// The newest system becomes instance(), even when it runs silent.
AudioSystem::AudioSystem(Options options) : options_(std::move(options)) {
    instance_ = this;
    if (options_.openDevice) open();
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) s->detach();
    sources_.clear();
    unhookStreams();  // the device's thread lets go of the streams before they are detached
    for (AudioStream* s : streams_) s->detach();
    streams_.clear();
    // Samples go before the mixer; clips still held by callers keep their length.
    for (auto& [path, clip] : clips_) clip->releaseSamples();
    clips_.clear();
    close();
    // With two systems alive, the second is the instance; destroying the first must leave that
    // pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

void AudioSystem::open() {
    // Returning here leaves open_ false, so load() measures files with the probe and update()
    // elapses the streams.
    if (mixerHeld) {
        logWarning("Audio: another audio system holds the mixer; this one stays silent");
        return;
    }
    // Override priority lets the option win over SDL_AUDIODRIVER. The hint is reset straight after
    // the init, so it does not linger for later ones.
    if (!options_.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options_.driver.c_str(), SDL_HINT_OVERRIDE);
    const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!options_.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!subsystem) {
        logWarning("Audio: no audio device (", sdlError(), "); sound is off");
        return;
    }
    // Set before the mixer is tried, so that close() on the failure path undoes the SDL init;
    // ownsMixer_ is still false there and the mixer steps are skipped.
    sdlAudioInit_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("Audio: could not open the mixer (", sdlError(), "); sound is off");
        close();
        return;
    }
    ownsMixer_ = mixerHeld = true;
    // The device may settle on another rate or channel count than asked for, so clip lengths and
    // the stream format rest on what the mixer reports.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    deviceChannels_ = channels;
    format_ = format;
    const char* driver = SDL_GetCurrentAudioDriver();
    driverName_ = driver ? driver : "";
    // Index i stands for mixer channel i. At least one channel is set up, even for an option of 0
    // or less.
    channelUsed_.assign(std::size_t(std::max(1, options_.channels)), false);
    Mix_AllocateChannels(int(channelUsed_.size()));
    // Streams are mixed in after the channels and the music, on the one device.
    if (format_ == AUDIO_S16SYS) {
        // The device's thread can call postMix() from here on, so deviceChannels_, which it reads,
        // must already be set.
        Mix_SetPostMix(&AudioSystem::postMix, this);
        streamsHooked_ = true;
    } else {
        logWarning("Audio: the mixer runs in format ", format_, ", not 16-bit; streams play silently");
    }
    open_ = true;
    logInfo("Audio: mixer open on '", driverName_, "' at ", frequency_, " Hz, ", deviceChannels_,
            " channels");
}

void AudioSystem::unhookStreams() {
    // The destructor unhooks before close() does so again; the flag turns the second call into
    // nothing.
    if (!streamsHooked_) return;
    Mix_SetPostMix(nullptr, nullptr);  // waits for a mix in progress
    streamsHooked_ = false;
}

// Each step has its own flag, so this works after a partly failed open() and when called twice.
// The mixer closes before the SDL audio subsystem under it.
void AudioSystem::close() {
    unhookStreams();
    if (ownsMixer_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        ownsMixer_ = mixerHeld = false;
    }
    if (sdlAudioInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInit_ = false;
    }
    open_ = false;
    channelUsed_.clear();
}

// Normalising is textual and collapses "sfx/../sfx/a.wav" and "sfx/a.wav" into one cache key. An
// absolute path ignores assetRoot.
std::filesystem::path AudioSystem::resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_relative() && !options_.assetRoot.empty()) p = options_.assetRoot / p;
    return p.lexically_normal();
}

std::shared_ptr<const AudioClip> AudioSystem::load(const std::string& path) {
    if (path.empty()) {
        logError("Audio: cannot load a clip with an empty path");
        return std::make_shared<AudioClip>(AudioClip::failed(path, "empty path"));
    }
    const std::string key = resolve(path).string();
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;

    std::shared_ptr<AudioClip> clip;
    std::error_code ec;
    // The error_code overloads report a file system error as false instead of throwing, so it ends
    // as a failed clip.
    if (!std::filesystem::exists(key, ec)) {
        clip = std::make_shared<AudioClip>(AudioClip::failed(key, "file not found"));
    } else if (!std::filesystem::is_regular_file(key, ec)) {
        clip = std::make_shared<AudioClip>(AudioClip::failed(key, "not a regular file"));
    } else if (open_) {
        if (Mix_Chunk* chunk = Mix_LoadWAV(key.c_str())) {
            // In 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, so a chunk of 176400 bytes is
            // 44100 frames, one second at 44100 Hz.
            const int frameBytes = int(SDL_AUDIO_BITSIZE(format_) / 8) * deviceChannels_;
            const double seconds = frameBytes > 0 && frequency_ > 0
                                       ? double(chunk->alen / Uint32(frameBytes)) / frequency_
                                       : 0.0;
            clip = std::make_shared<AudioClip>(key, seconds, chunk);
        } else {
            clip = std::make_shared<AudioClip>(AudioClip::failed(key, sdlError()));
        }
    } else {
        const AudioFileProbe::Result probed = AudioFileProbe::probe(key);
        clip = probed.ok ? std::make_shared<AudioClip>(key, probed.durationSeconds)
                         : std::make_shared<AudioClip>(AudioClip::failed(key, probed.error));
    }
    if (!clip->isValid()) {
        logError("Audio: cannot load clip '", key, "': ", clip->error());
        return clip;
    }
    clips_.emplace(key, clip);
    return clip;
}

void AudioSystem::unload(const std::string& path) {
    // Only the cache's share is dropped: a caller that holds the clip keeps it, and the next
    // load() reads the file anew.
    clips_.erase(resolve(path).string());
}

void AudioSystem::update(double gameSeconds, double unscaledSeconds) {
    // Written as a negated test so that NaN becomes 0 along with negative times.
    if (!(gameSeconds > 0)) gameSeconds = 0;
    if (!(unscaledSeconds > 0)) unscaledSeconds = 0;
    for (AudioSource* s : sources_) s->update(gameSeconds, unscaledSeconds);
    if (open_) return;  // the device takes the streams' frames itself
    std::lock_guard lock(streamLock_);
    for (AudioStream* s : streams_) s->elapseLocked(unscaledSeconds);
}

int AudioSystem::streamRate() const {
    return open_ && frequency_ > 0 ? frequency_ : std::max(options_.frequency, 8000);
}

int AudioSystem::streamChannels() const {
    return open_ && deviceChannels_ > 0 ? deviceChannels_ : 2;
}

std::size_t AudioSystem::streamCount() const {
    std::lock_guard lock(streamLock_);
    return streams_.size();
}

void AudioSystem::mixStreams(std::int16_t* out, int frames) {
    std::lock_guard lock(streamLock_);
    for (AudioStream* s : streams_) s->mixLocked(out, frames, s->volume_ * busVolume_[int(s->bus())]);
}

// Runs on the device's thread. SDL passes a length in bytes: 4096 bytes of stereo are 4096 / 4 =
// 1024 frames.
void AudioSystem::postMix(void* system, std::uint8_t* bytes, int length) {
    auto* self = static_cast<AudioSystem*>(system);
    const int frameBytes = int(sizeof(std::int16_t)) * self->deviceChannels_;
    if (frameBytes <= 0) return;
    self->mixStreams(reinterpret_cast<std::int16_t*>(bytes), length / frameBytes);
}

void AudioSystem::setBusVolume(AudioBus bus, float volume) {
    {
        std::lock_guard lock(streamLock_);  // the device's thread reads it for the streams
        // NaN needs its own case because clamp would hand it through; 1.5 becomes 1.
        busVolume_[int(bus)] = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    }
    for (AudioSource* s : sources_)
        if (s->bus() == bus) s->applyVolume();
}

float AudioSystem::busVolume(AudioBus bus) const {
    return busVolume_[int(bus)];
}

void AudioSystem::attach(AudioSource* source) {
    sources_.push_back(source);
}

void AudioSystem::detach(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::attach(AudioStream* stream) {
    std::lock_guard lock(streamLock_);
    streams_.push_back(stream);
}

// Waits for a mix in progress, so once this returns the device's thread no longer reaches the
// stream through the list.
void AudioSystem::detach(AudioStream* stream) {
    std::lock_guard lock(streamLock_);
    streams_.erase(std::remove(streams_.begin(), streams_.end(), stream), streams_.end());
}

// Hands out the lowest free channel, or grows the pool by one: with channels 0 to 15 taken it
// returns 16. Without a device the answer is -1, which releaseChannel() ignores.
int AudioSystem::acquireChannel() {
    if (!open_) return -1;
    for (std::size_t i = 0; i < channelUsed_.size(); ++i) {
        if (!channelUsed_[i]) {
            channelUsed_[i] = true;
            return int(i);
        }
    }
    const int channel = int(channelUsed_.size());
    channelUsed_.push_back(true);
    Mix_AllocateChannels(int(channelUsed_.size()));
    return channel;
}

void AudioSystem::releaseChannel(int channel) {
    if (channel < 0 || std::size_t(channel) >= channelUsed_.size()) return;
    Mix_HaltChannel(channel);
    // Full volume is restored so that the next holder does not inherit this one's setting.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    channelUsed_[std::size_t(channel)] = false;
}

}  // namespace engine
