#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class AudioSystem;
}  // namespace engine

namespace game {

// One sound on a UI object (a star's chime, a coin's clink): a clip played on an effects source of
// its own. Whether sound is muted is the caller's check, as the sound player's mute covers only
// its own sources.
class AudioPlayer : public engine::Component {
  public:
    AudioPlayer();
    ~AudioPlayer() override;

    // Asset path of the clip; empty plays nothing.
    std::string clip;
    float volume = 1;

    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const;
    bool isPending() const;

  protected:
    void onDestroy() override;

  private:
    // Null without an audio system or a clip.
    engine::AudioSource* source();

    std::unique_ptr<engine::AudioSource> source_;
    engine::AudioSystem* audioSystem_ = nullptr;
    std::string loaded_;
};

}  // namespace game
