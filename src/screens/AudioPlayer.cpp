/*
 * Plays one clip through a source made on the first Play or PlayDelayed; both go through source(),
 * which refreshes clip and volume, while stopping and the queries use source_ directly and never
 * create one.
 */
#include "screens/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace game {

AudioPlayer::AudioPlayer() = default;
AudioPlayer::~AudioPlayer() = default;

engine::AudioSource* AudioPlayer::source() {
    if (clip.empty()) return nullptr;
    if (!source_) {
        engine::AudioSystem* audio = nullptr;
        // The engine's own subsystem comes first; the global instance is asked only when there is
        // none.
        if (auto* subsystem = engine().system<engine::AudioSubsystem>())
            audio = &subsystem->audio();
        else
            audio = engine::AudioSystem::instance();
        if (!audio) return nullptr;
        source_ = std::make_unique<engine::AudioSource>(*audio, engine::AudioBus::Effects);
        source_->setLoop(false);
        audioSystem_ = audio;
    }
    // The clip may be changed by content after creation; load what is asked for now.
    if (loaded_ != clip) {
        // audioSystem_ is set together with source_, so it is not null here.
        source_->setClip(audioSystem_->load(clip));
        loaded_ = clip;
    }
    // Copied on each play request, so a volume changed during playback waits for the next one.
    source_->setVolume(volume);
    return source_.get();
}

void AudioPlayer::Play() {
    if (auto* s = source()) s->play();
}

void AudioPlayer::PlayDelayed(float seconds) {
    if (auto* s = source()) s->playDelayed(seconds);
}

void AudioPlayer::Stop() {
    if (source_) source_->stop();
}

bool AudioPlayer::isPlaying() const {
    return source_ && source_->isPlaying();
}

bool AudioPlayer::isPending() const {
    return source_ && source_->isPending();
}

void AudioPlayer::onDestroy() {
    source_.reset();
}

}  // namespace game
