/*
 * Puts process-wide game values back through the owners' own reset functions and plain
 * assignments; a static that neither these calls nor the assignments here cover keeps its value
 * from one test to the next.
 */
#include "LaunchStatics.h"

#include "economy/UpgradeHandler.h"
#include "feedback/SoundManager.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/WaterTrigger.h"
#include "screens/LoadingAnim.h"
#include "screens/TimerStatics.h"
#include "state/GameState.h"

namespace testing_support {

void resetLaunchStatics() {
    game::resetStatics();
    game::SoundManager::resetStatics();
    game::TimerStatics::resetStatics();
    game::FishesHandler::selectedFish = 0;
    game::UpgradeHandler::unlocked.clear();
    game::UpgradeHandler::selectUpgrade = 0;
    game::WaterTrigger::ClearCounts();
    game::WaterTrigger::totalLavaDrops = 0;
    game::LoadingAnim::_AsyncProcess.reset();
}

}  // namespace testing_support
