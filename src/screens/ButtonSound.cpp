#include "screens/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"

namespace game {

void ButtonSound::onStart() {
    auto* button = gameObject().getComponent<engine::Button>();
    if (!button || !SoundManager::instance()) return;
    button->addListener([] {
        // The player of the scene at the moment of the tap; a later scene has its own.
        if (SoundManager::instance())
            SoundManager::instance()->PlaySource3Clip(SoundClips::kButton, 0, " no char sound");
    });
}

}  // namespace game
