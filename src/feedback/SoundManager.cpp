/*
 * Plays music and effects by table index: the clip comes from a per-table cache and is handed to
 * an engine source. Creation builds the sources, decodes the tables, publishes the player and then
 * starts the music, in that order. A play request passes its mute test, then goes through
 * playMusic or playOn to clipAt, where a bad index or a missing audio system ends it without a
 * sound. The mute flags are static and outlive a scene's player, while the sources, the caches and
 * the audio pointer belong to one player.
 */
#include "feedback/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

void SoundManager::resetStatics() {
    musicMuted = false;
    soundMuted = false;
    instance_ = nullptr;
}

void SoundManager::onCreate() {
    // This also sets audio_, without which clipAt returns null, so preload has to come after it.
    makeSources();
    preload();
    instance_ = this;
    engine::logInfo(LogText::musicState(musicMuted, Prefs::get(SavedKeys::Music)));
    // PlayBgM tests musicMuted, so a scene entered after the music was switched off starts silent
    // even with this flag on.
    if (PlayMusicDefault) PlayBgM(PlayMusicLoop, bgMusicDelay);
}

void SoundManager::onDestroy() {
    // A newer player may have registered before this one goes; its registration has to stay.
    if (instance_ == this) instance_ = nullptr;
    // Silence at once rather than when the component is freed.
    musicSources.clear();
    source1.reset();
    source2.reset();
    source3.reset();
    source4.reset();
    // A tune is a minute and more of decoded stereo: it leaves with its scene, and the next scene
    // loads its own (or this one again).
    musicClips_.clear();
    if (audio_)
        for (const std::string& path : bg_music_clip) audio_->unload(path);
}

void SoundManager::makeSources() {
    if (auto* subsystem = engine().system<engine::AudioSubsystem>())
        audio_ = &subsystem->audio();
    else
        audio_ = engine::AudioSystem::instance();
    if (!audio_) {
        engine::logWarning(LogText::noAudioSystem);
        return;
    }
    musicSources.clear();
    if (musicSourceCount < 0 || musicSourceCount > kMaxMusicSources)
        engine::logWarning("SoundManager: musicSourceCount ", musicSourceCount, " is outside 0..",
                           kMaxMusicSources, "; using ", std::clamp(musicSourceCount, 0, kMaxMusicSources));
    // Asking for 12 sources gives 8. Asking for -1 gives none, and playMusic then returns at its
    // first test.
    const int musicCount = std::clamp(musicSourceCount, 0, kMaxMusicSources);
    for (int i = 0; i < musicCount; ++i)
        musicSources.push_back(std::make_unique<engine::AudioSource>(*audio_, engine::AudioBus::Music));
    // An unwanted source stays null, which playOn, the stop methods and effectSources each allow
    // for.
    auto make = [this](bool wanted) {
        return wanted ? std::make_unique<engine::AudioSource>(*audio_, engine::AudioBus::Effects) : nullptr;
    };
    source1 = make(hasSource1);
    source2 = make(hasSource2);
    source3 = make(hasSource3);
    source4 = make(hasSource4);
}

void SoundManager::preload() {
    // Decoding now keeps the first play of each sound from stalling a frame, and reports bad
    // files when the scene loads.
    auto all = [this](const std::vector<std::string>& table, ClipCache& cache) {
        // The returned clip is dropped on purpose: the call is made for the cache entry it fills.
        for (int i = 0; i < int(table.size()); ++i) clipAt(table, cache, i);
    };
    all(bg_music_clip, musicClips_);
    all(source1clips, source1Clips_);
    all(source2clips, source2Clips_);
    all(source3clips, source3Clips_);
    all(source4clips, source4Clips_);
}

std::shared_ptr<const engine::AudioClip> SoundManager::clipAt(const std::vector<std::string>& table,
                                                              ClipCache& cache, int index) {
    if (index < 0 || index >= int(table.size())) return nullptr;
    // The system may have gone before this player (a test, the end of the run).
    if (!audio_ || audio_ != engine::AudioSystem::instance()) return nullptr;
    // The cache grows to the table's size but is not shrunk; entries beyond a shortened table are
    // out of reach because of the index test above.
    if (cache.size() < table.size()) cache.resize(table.size());
    auto& [path, clip] = cache[std::size_t(index)];
    // The stored path tells whether the entry still matches the table. If entry 1 gets a new path
    // after creation, the next request for 1 loads the new file, while 0 and 2 keep their cached
    // clips.
    if (!clip || path != table[std::size_t(index)]) {
        path = table[std::size_t(index)];
        clip = audio_->load(path);
    }
    return clip;
}

void SoundManager::playOn(engine::AudioSource* source, const std::vector<std::string>& table,
                          ClipCache& cache, int index, float delay) {
    // Both tests come before the source is touched, so a request that can't be met leaves what the
    // source is playing alone.
    if (!source) return;
    auto clip = clipAt(table, cache, index);
    if (!clip) return;
    source->setClip(std::move(clip));
    source->playDelayed(delay);
}

void SoundManager::playMusic(int index, bool loop, float delay) {
    if (musicSources.empty() || !musicSources.front()) return;
    engine::AudioSource& music = *musicSources.front();
    // The cache hands out the same clip object for an unchanged path, which is what lets the test
    // below recognise the running tune by comparing pointers.
    auto clip = clipAt(bg_music_clip, musicClips_, index);
    if (!clip) return;
    // A long tune already playing, asked for again by another page of the scene, goes on as it is:
    // a page change never starts a minute of music over or stops its loop. A jingle starts again.
    if (music.isPlaying() && music.clip() == clip && clip->durationSeconds() >= kLongTuneSeconds) return;
    music.setClip(std::move(clip));
    music.setLoop(loop);
    music.playDelayed(delay);
}

void SoundManager::PlayBgM(bool loop, float delay) {
    if (musicMuted) return;
    playMusic(SoundClips::kMusicMain, loop, delay);
}

void SoundManager::PlayBgOf(int clipIndex, bool needLoop, float delay) {
    if (musicMuted) return;
    playMusic(clipIndex, needLoop, delay);
}

void SoundManager::StopBgM() {
    if (musicMuted) return;
    if (!musicSources.empty() && musicSources.front()) musicSources.front()->stop();
}

void SoundManager::PlaySource1Clip(int clipIndex, float delay) {
    if (soundMuted) return;
    playOn(source1.get(), source1clips, source1Clips_, clipIndex, delay);
}

void SoundManager::PlaySource2Clip(int clipIndex, float delay) {
    if (soundMuted) return;
    playOn(source2.get(), source2clips, source2Clips_, clipIndex, delay);
}

void SoundManager::PlaySource3Clip(int clipIndex, float delay, const std::string&) {
    if (soundMuted) return;
    playOn(source3.get(), source3clips, source3Clips_, clipIndex, delay);
}

void SoundManager::PlaySource4Clip(int clipIndex, float delay) {
    if (soundMuted) return;
    if (source4 && source4->isPlaying()) return;
    playOn(source4.get(), source4clips, source4Clips_, clipIndex, delay);
}

// The index addresses source 1's table, and the sound shares that source with PlaySource1Clip, so
// either call replaces the clip the other one set.
void SoundManager::playButtonSound(int clipIndex) {
    if (soundMuted) return;
    playOn(source1.get(), source1clips, source1Clips_, clipIndex, 0);
}

void SoundManager::StopSource2() {
    if (soundMuted) return;
    if (source2) source2->stop();
}

bool SoundManager::IsSource2Playing() const {
    return source2 && source2->isPlaying();
}

// Unlike play and stop, this is not held back by soundMuted, so a pitch set while muted is already
// in place when sounds return.
void SoundManager::setPitch(float pitch) {
    if (source4) source4->setPitch(pitch);
}

void SoundManager::stopSource4() {
    if (soundMuted) return;
    if (source4) source4->stop();
}

// Leaves out absent sources so the mute loops need no null test. The pointers are borrowed from
// the members and are good only while those sources live.
std::vector<engine::AudioSource*> SoundManager::effectSources() const {
    std::vector<engine::AudioSource*> out;
    for (engine::AudioSource* s : {source1.get(), source2.get(), source3.get(), source4.get()})
        if (s) out.push_back(s);
    return out;
}

void SoundManager::DisableMusic() {
    engine::logInfo(LogText::musicDisabled);
    musicMuted = true;
    for (auto& s : musicSources) {
        if (!s) continue;
        s->setEnabled(false);
        s->setMute(true);
    }
}

void SoundManager::EnableMusic() {
    for (auto& s : musicSources) {
        if (!s) continue;
        s->setEnabled(true);
        s->setMute(false);
    }
    // The flag has to be cleared before PlayBgM, which returns at once while it is set. The main
    // tune is requested whatever was playing before the mute.
    musicMuted = false;
    PlayBgM(true, 0);
    engine::logInfo(LogText::musicEnabled);
}

void SoundManager::DisableSounds() {
    soundMuted = true;
    const auto sources = effectSources();
    for (engine::AudioSource* s : sources) s->setEnabled(false);
    for (engine::AudioSource* s : sources) s->setMute(true);
}

void SoundManager::EnableSounds() {
    soundMuted = false;
    for (engine::AudioSource* s : effectSources()) {
        s->setEnabled(true);
        s->setMute(false);
    }
}

}  // namespace game
