/*
 * At creation, sets the keep flag on an object without a parent; a parented one is only reported
 * by name.
 */
#include "orchestration/KeepAcrossScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void KeepAcrossScenes::onCreate() {
    if (gameObject().parent()) {
        engine::logError("KeepAcrossScenes on \"", gameObject().name(),
                         "\": only a root object can be kept across scenes");
        return;
    }
    gameObject().setKeepAcrossScenes(true);
}

}  // namespace game
