/*
 * Fills the tiles with pictures and shows them one at a time. Open refreshes the pictures through
 * CreateMGList, which also sets MgListCount, then moves the saved turn on by one and shows that
 * tile alone. The commands and the level-complete hook lead to the same Open and Close. Tiles,
 * pictures and links are matched by index across three separate lists, so an index is checked
 * against the list it is used on.
 */
#include "orchestration/MoreGamesHandler.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "services/Links.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

MoreGamesHandler* MoreGamesHandler::instance = nullptr;

ENGINE_REGISTER(MoreGamesHandler, "MoreGamesHandler", field("MGList", &MoreGamesHandler::MGList))

void MoreGamesHandler::onCreate() {
    instance = this;
    IsCreatedMGList = false;
    AdManagerHooks::setLcMoreGames(this);
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "MoreGamesHandler.Open", [this](const engine::CommandCall&) { Open(); }, lifetime());
        ui->commands().add(
            "MoreGamesHandler.Close", [this](const engine::CommandCall&) { Close(); }, lifetime());
        ui->commands().add(
            "MoreGamesHandler.MGBtnClick",
            [this](const engine::CommandCall& call) {
                // Tests whether an argument was given, not its value, so tile 0 works.
                if (auto index = call.argInt())
                    MGBtnClick(*index);
                else
                    engine::logError("MoreGamesHandler.MGBtnClick needs the tile's index");
            },
            lifetime());
    }
    gameObject().setActive(false);
}

void MoreGamesHandler::onDestroy() {
    AdManagerHooks::clearLcMoreGames(this);
    if (instance == this) instance = nullptr;
}

void MoreGamesHandler::CreateMGList(int count) {
    // Set even without an AdManager. The count only decides where the turn in Open wraps; the loop
    // below goes by the pictures there are.
    MgListCount = count;
    IsCreatedMGList = true;
    const AdManager* manager = AdManager::instance;
    if (!manager) return;
    const auto& pictures = manager->settings.MgImgList;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (i >= MGList.size()) {
            engine::logWarning("more games: ", pictures.size(), " pictures but only ", MGList.size(),
                               " tiles");
            break;
        }
        engine::GameObject* tile = MGList[i].get();
        if (!tile || !pictures[i]) continue;
        if (auto* image = tile->getComponentInChildren<engine::Image>(true))
            image->sprite = pictures[i]->file;
    }
}

void MoreGamesHandler::Open() {
    const AdManager* manager = AdManager::instance;
    // With no pictures the panel stays closed and the turn does not move.
    if (!manager || manager->settings.MgImgList.empty()) return;
    // The picture chain builds the list before its last picture has arrived (and the panel may
    // not exist yet then): the tiles take the pictures there are at every opening.
    CreateMGList(int(manager->settings.MgImgList.size()));
    gameObject().setActive(true);
    for (auto& tile : MGList)
        if (tile) tile->setActive(false);
    if (MGList.empty()) return;
    const int last = Prefs::get(SavedKeys::LastShownMGIndex);
    // With 3 pictures, last 0 gives 1 and last 2 wraps to 0. With 5 pictures on 3 tiles, last 2
    // gives 3, which the check below turns into 0.
    int next = last + 1 >= MgListCount ? 0 : last + 1;
    // A bad saved turn (an edited save, fewer tiles than pictures) starts the round again.
    if (next < 0 || next >= int(MGList.size())) next = 0;
    // An empty tile slot shows nothing, yet its turn is saved, so the next opening goes past it.
    if (MGList[std::size_t(next)]) MGList[std::size_t(next)]->setActive(true);
    Prefs::set(SavedKeys::LastShownMGIndex, next);
}

void MoreGamesHandler::Close() {
    gameObject().setActive(false);
}

void MoreGamesHandler::MGBtnClick(int index) {
    const AdManager* manager = AdManager::instance;
    if (!manager || index < 0 || index >= int(manager->settings.MgLinkToList.size())) {
        engine::logWarning("more games: no link for tile ", index);
        return;
    }
    Links::open(manager->settings.MgLinkToList[std::size_t(index)]);
}

}  // namespace game
