/*
 * Logs an achievements click before looking for the orchestrator, so the log shows unanswered
 * clicks too.
 */
#include "services/ShowAchHandler.h"

#include "engine/core/Log.h"
#include "services/SocialOrchestration.h"
#include "state/LogText.h"

namespace game {

void ShowAchHandler::BuyClicked() {
    engine::logInfo(LogText::showAchievementsClick);
    if (auto* o = SocialOrchestration::instance()) o->ShowAchievements();
}

}  // namespace game
