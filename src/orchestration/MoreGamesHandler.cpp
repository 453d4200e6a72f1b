#include "orchestration/MoreGamesHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "screens/UIBase.h"
#include "screens/UiHandler.h"
#include "services/Links.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void MoreGamesHandler::onCreate() {
    instance_ = this;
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
    if (instance_ == this) instance_ = nullptr;
}

void MoreGamesHandler::CreateMGList(int count) {
    MgListCount = count;
    IsCreatedMGList = true;
    const AdManager* manager = AdManager::instance();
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

MoreGamesHandler::Place MoreGamesHandler::placeNow() const {
    if (LevelPlayState::gameActive) return Place::Gone;
    if (resultPages.empty()) return Place::Shown;
    const UiHandler* screens = UiHandler::instance();
    if (!screens) return Place::Gone;
    const int current = screens->pageSwitch.currentPageIndex;
    const auto& pages = screens->pageSwitch.pages;
    if (std::find(resultPages.begin(), resultPages.end(), current) == resultPages.end()) return Place::Gone;
    if (current < 0 || current >= int(pages.size()) || !pages[std::size_t(current)] ||
        !pages[std::size_t(current)]->activeInHierarchy())
        return Place::Gone;
    // Another page up beside it (not one still leaving) lies over the page: the panel waits.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const engine::GameObject* page = pages[i].get();
        if (int(i) == current || !page || !page->activeInHierarchy()) continue;
        const UIBase* ui = page->getComponent<UIBase>();
        if (!(ui && ui->isHidePending())) return Place::Covered;
    }
    return Place::Shown;
}

void MoreGamesHandler::setVisible(bool visible) {
    // Its own canvas: switched off, the panel is neither drawn nor takes a tap, yet it keeps its
    // turn and goes on watching for its page to be on top again.
    if (auto* canvas = gameObject().getComponent<engine::Canvas>())
        canvas->setEnabled(visible);
    else if (!visible)
        Close();
}

void MoreGamesHandler::follow() {
    if (!gameObject().activeSelf()) return;
    switch (placeNow()) {
        case Place::Shown:
            setVisible(true);
            break;
        case Place::Covered:
            setVisible(false);
            break;
        case Place::Gone:
            Close();
            break;
    }
}

void MoreGamesHandler::onUpdate(float) {
    follow();
}

void MoreGamesHandler::onLateUpdate(float) {
    // Again after the frame's page switches and level starts, before anything is drawn.
    follow();
}

void MoreGamesHandler::ShowLCMoreGames() {
    if (openedForComplete_ == LevelPlayState::completesCount) return;
    Open();
    if (gameObject().activeSelf()) openedForComplete_ = LevelPlayState::completesCount;
}

void MoreGamesHandler::Open() {
    const AdManager* manager = AdManager::instance();
    if (!manager || manager->settings.MgImgList.empty()) return;
    const Place place = placeNow();
    if (place == Place::Gone) {
        engine::logInfo("more games: not opened here (only on a result page, never in play)");
        return;
    }
    if (gameObject().activeSelf()) return;
    // The picture chain builds the list before its last picture has arrived (and the panel may
    // not exist yet then): the tiles take the pictures there are at every opening.
    CreateMGList(int(manager->settings.MgImgList.size()));
    gameObject().setActive(true);
    for (auto& tile : MGList)
        if (tile) tile->setActive(false);
    if (MGList.empty()) {
        setVisible(place == Place::Shown);
        return;
    }
    const int last = Prefs::get(SavedKeys::LastShownMGIndex);
    int next = last + 1 >= MgListCount ? 0 : last + 1;
    // A bad saved turn (an edited save, fewer tiles than pictures) starts the round again.
    if (next < 0 || next >= int(MGList.size())) next = 0;
    if (MGList[std::size_t(next)]) MGList[std::size_t(next)]->setActive(true);
    Prefs::set(SavedKeys::LastShownMGIndex, next);
    setVisible(place == Place::Shown);
}

void MoreGamesHandler::Close() {
    gameObject().setActive(false);
}

void MoreGamesHandler::MGBtnClick(int index) {
    const AdManager* manager = AdManager::instance();
    if (!manager || index < 0 || index >= int(manager->settings.MgLinkToList.size())) {
        engine::logWarning("more games: no link for tile ", index);
        return;
    }
    Links::open(manager->settings.MgLinkToList[std::size_t(index)]);
}

}  // namespace game
