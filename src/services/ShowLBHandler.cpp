/*
 * Logs a leaderboard click before looking for the orchestrator, so the log shows unanswered clicks
 * too.
 */
#include "services/ShowLBHandler.h"

#include "engine/core/Log.h"
#include "services/SocialOrchestration.h"
#include "state/LogText.h"

namespace game {

void ShowLBHandler::BuyClicked() {
    engine::logInfo(LogText::showLeaderboardsClick);
    if (auto* o = SocialOrchestration::instance()) o->ShowLeaderBoards();
}

}  // namespace game
