/*
 * Opens EventURL with the reference appended unchanged, through Links. The first component created
 * holds Instance until it is destroyed; a copy made meanwhile neither takes nor clears it.
 */
#include "services/PhpEventHandler.h"

#include "engine/core/Log.h"
#include "services/Links.h"

namespace game {

void PhpEventHandler::onCreate() {
    if (Instance && Instance != this) return;  // a later scene's copy; the kept one serves
    Instance = this;
}

void PhpEventHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PhpEventHandler::PassEvent(const std::string& Reference) {
    if (EventURL.empty()) {
        engine::logWarning("PhpEventHandler: no EventURL; event ", Reference, " not passed");
        return;
    }
    Links::open(EventURL + Reference);
}

}  // namespace game
