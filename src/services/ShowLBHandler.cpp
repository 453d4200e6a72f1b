/*
 * Logs each leaderboard click before looking up the orchestrator, so one with none registered
 * still leaves a trace.
 */
#include "services/ShowLBHandler.h"

#include "engine/core/Log.h"
#include "services/SocialOrchestration.h"

namespace game {

void ShowLBHandler::BuyClicked() {
    engine::logInfo("--- Show Leaderboards click");
    if (auto* o = SocialOrchestration::instance()) o->ShowLeaderBoards();
}

}  // namespace game
