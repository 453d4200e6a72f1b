/*
 * Keeps a saved visit counter for each of three pages and logs every count together with the
 * session number.
 */
#include "orchestration/PageVisits.h"

#include "engine/core/Log.h"
#include "orchestration/RemoteServices.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void PageVisits::startLaunch() {
    Prefs::set(SavedKeys::LevelsPageNavigationCount, 0);
    Prefs::set(SavedKeys::UpgradePageNavigationCount, 0);
}

void PageVisits::count(Page page) {
    if (!RemoteServices::get().reachable()) return;
    // Writes through the reference, so the owner's session number is refreshed too; the saved key
    // falls back to 1.
    sessionCount_ = Prefs::get(SavedKeys::SessionCount, 1);
    // The menu and the fish page share one log text.
    struct Counter {
        const IntKey<>& key;
        const char* logText;
    };
    // Pairs each page with its key and text. FishPage leaves the switch for the return below it,
    // which also gives the function a value on every path.
    const Counter counter = [page]() -> Counter {
        switch (page) {
            case Page::Menu:
                return {SavedKeys::MenuPageNavigationCount, "---CheckUpgradeInAppPopUp SessionCount="};
            case Page::LevelMap:
                return {SavedKeys::LevelsPageNavigationCount, "---CheckLevelsInAppPopUp SessionCount="};
            case Page::FishPage:
                break;
        }
        return {SavedKeys::UpgradePageNavigationCount, "---CheckUpgradeInAppPopUp SessionCount="};
    }();
    // The first level-map visit after startLaunch() reads 0 and stores 1.
    lastCount = Prefs::get(counter.key) + 1;
    Prefs::set(counter.key, lastCount);
    engine::logInfo(counter.logText, sessionCount_, ":::pageNavigationCount=", lastCount);
}

}  // namespace game
