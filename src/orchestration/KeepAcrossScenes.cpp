/*
 * Checks for a parent in onCreate alone, so the object must already be a root when this component
 * is created.
 */
#include "orchestration/KeepAcrossScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "state/LogText.h"

namespace game {

void KeepAcrossScenes::onCreate() {
    if (gameObject().parent()) {
        engine::logError(LogText::notKeptAcrossScenes(gameObject().name()));
        return;
    }
    gameObject().setKeepAcrossScenes(true);
}

}  // namespace game
