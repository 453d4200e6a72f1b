#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "feedback/SoundTable.h"

namespace engine {
class AudioClip;
class AudioSource;
class AudioSystem;
}  // namespace engine

namespace game {

// The scene's sound player: music sources and four effect sources, each playing clips from its
// own table by index (see SoundTable.h for the indices). Everyone reaches it through `instance()` and
// skips the sound when there is none. Music and effects can each be muted for the rest of the
// run; muted operations ignore play and stop requests.
//
// The sources are made when the player is created, from the counts and flags below, on the
// engine's audio system (the AudioSubsystem, else the live AudioSystem). Without any audio system
// the player has no sources and plays nothing.
class SoundManager : public engine::Component {
  public:
    SoundManager();
    ~SoundManager() override;

    // Music always plays on the first; muting applies to all.
    std::vector<std::unique_ptr<engine::AudioSource>> musicSources;
    // Effect sources 1 to 4; any may be absent.
    std::unique_ptr<engine::AudioSource> source1;
    std::unique_ptr<engine::AudioSource> source2;
    std::unique_ptr<engine::AudioSource> source3;
    std::unique_ptr<engine::AudioSource> source4;
    // Clip tables: asset paths (relative to the audio system's asset root).
    std::vector<std::string> bg_music_clip = SoundTable::music();
    std::vector<std::string> source1clips = SoundTable::source1();
    std::vector<std::string> source2clips = SoundTable::source2();
    std::vector<std::string> source3clips = SoundTable::source3();
    std::vector<std::string> source4clips = SoundTable::source4();
    // Start-up music.
    bool PlayMusicDefault = true;
    bool PlayMusicLoop = true;
    float bgMusicDelay = 0;
    // Music at least this long is a tune, not a jingle: asked for again while it plays, it goes on.
    static constexpr double kLongTuneSeconds = 30;
    // Which sources the scene has (read once, at creation).
    static constexpr int kMaxMusicSources = 8;
    int musicSourceCount = 1;
    bool hasSource1 = true;
    bool hasSource2 = true;
    bool hasSource3 = true;
    bool hasSource4 = true;

    // Muted for the rest of the run by the settings switches (kept across scenes).
    static inline bool musicMuted = false;
    static inline bool soundMuted = false;
    // The latest sound player created; null once it is destroyed.
    static SoundManager* instance() { return instance_; }
    // Launch values (tests; a process start has them already).
    static void resetStatics();

    void PlayBgM(bool loop, float delay);
    void PlayBgOf(int clipIndex, bool needLoop, float delay);
    void StopBgM();
    void PlaySource1Clip(int clipIndex, float delay);
    void PlaySource2Clip(int clipIndex, float delay);
    // The text is a note some callers pass along; it plays no part.
    void PlaySource3Clip(int clipIndex, float delay, const std::string& note = " no char sound");
    // Only when source 4 is not already playing.
    void PlaySource4Clip(int clipIndex, float delay);
    void playButtonSound(int clipIndex);
    void StopSource2();
    bool IsSource2Playing() const;
    // Pitch and stop of source 4.
    void setPitch(float pitch);
    void stopSource4();
    void EnableMusic();
    void DisableMusic();
    void EnableSounds();
    void DisableSounds();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline SoundManager* instance_ = nullptr;

    // Clips loaded per table entry, keyed by the path they came from, so a table changed after
    // creation loads its new entries and a bad file is reported once.
    using ClipCache = std::vector<std::pair<std::string, std::shared_ptr<const engine::AudioClip>>>;

    void makeSources();
    void preload();
    // Null when the index is outside the table or there is no audio system.
    std::shared_ptr<const engine::AudioClip> clipAt(const std::vector<std::string>& table, ClipCache& cache,
                                                    int index);
    void playOn(engine::AudioSource* source, const std::vector<std::string>& table, ClipCache& cache,
                int index, float delay);
    void playMusic(int index, bool loop, float delay);
    std::vector<engine::AudioSource*> effectSources() const;

    engine::AudioSystem* audio_ = nullptr;
    ClipCache musicClips_, source1Clips_, source2Clips_, source3Clips_, source4Clips_;
};

}  // namespace game
