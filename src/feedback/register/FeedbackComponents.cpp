/*
 * Lets content create the sound player by name and fill in its tables, start-up music settings and
 * source choices. The quoted names are what content refers to, so they have to change together
 * with it. The source count and flags are read when the player is created; setting them later adds
 * or removes no source, whereas a changed table is noticed at the next play.
 */
#include "feedback/register/FeedbackComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "feedback/SoundManager.h"

namespace game {

void registerFeedbackComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    // The sources themselves are made from the counts and flags; tables are asset paths.
    registry.add<SoundManager>(
        "SoundManager", field("bg_music_clip", &SoundManager::bg_music_clip),
        field("source1clips", &SoundManager::source1clips),
        field("source2clips", &SoundManager::source2clips),
        field("source3clips", &SoundManager::source3clips),
        field("source4clips", &SoundManager::source4clips),
        field("PlayMusicDefault", &SoundManager::PlayMusicDefault),
        field("PlayMusicLoop", &SoundManager::PlayMusicLoop),
        field("bgMusicDelay", &SoundManager::bgMusicDelay),
        field("musicSourceCount", &SoundManager::musicSourceCount),
        field("hasSource1", &SoundManager::hasSource1), field("hasSource2", &SoundManager::hasSource2),
        field("hasSource3", &SoundManager::hasSource3), field("hasSource4", &SoundManager::hasSource4));
}

}  // namespace game
