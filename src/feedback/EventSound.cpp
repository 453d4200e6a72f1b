/*
 * Forwards each request to the shared SoundManager on a fixed source, doing nothing when
 * instance() returns null.
 */
#include "feedback/EventSound.h"

#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"

namespace game {

void EventSound::play(int clip) {
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySource1Clip(clip, 0);
}

void EventSound::coinTick() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlaySource4Clip(SoundClips::kCoinCount, 0);
}

}  // namespace game
