/*
 * Logs each achievements click before looking up the orchestrator, so one with none registered
 * still leaves a trace.
 */
#include "services/ShowAchHandler.h"

#include "engine/core/Log.h"
#include "services/SocialOrchestration.h"

namespace game {

void ShowAchHandler::BuyClicked() {
    engine::logInfo("--- Show Achievements click");
    if (auto* o = SocialOrchestration::instance()) o->ShowAchievements();
}

}  // namespace game
