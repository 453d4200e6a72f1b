/*
 * Keeps one non-owning pointer for each outside part the orchestrator calls, with getters that
 * return null until that part registers. A later registration replaces the earlier one. Nothing is
 * deleted here, so a part must clear itself before it is destroyed, or the getter hands out a
 * dangling pointer. The game services are passed on to the slot GameServices keeps itself.
 */
#include "orchestration/AdManagerHooks.h"

namespace game {
namespace {
AdMediation* gMediation = nullptr;
HouseAds* gHouseAds = nullptr;
SessionPopups* gPopups = nullptr;
LevelCompleteMoreGames* gLcMoreGames = nullptr;

// If B registers over A and A is cleared afterwards, the pointers differ and B stays registered.
template <class T>
void clearIf(T*& slot, const T* value) {
    if (slot == value) slot = nullptr;
}
}  // namespace

// Looks the part up at each call, so house ads may register after the mediation.
void AdMediation::showGameAd() {
    if (auto* house = AdManagerHooks::houseAds()) house->showGameAd();
}

AdMediation* AdManagerHooks::mediation() {
    return gMediation;
}
HouseAds* AdManagerHooks::houseAds() {
    return gHouseAds;
}
SessionPopups* AdManagerHooks::popups() {
    return gPopups;
}
GameServices* AdManagerHooks::services() {
    return GameServices::instance();
}
LevelCompleteMoreGames* AdManagerHooks::lcMoreGames() {
    return gLcMoreGames;
}
void AdManagerHooks::setLcMoreGames(LevelCompleteMoreGames* panel) {
    gLcMoreGames = panel;
}
void AdManagerHooks::clearLcMoreGames(const LevelCompleteMoreGames* panel) {
    clearIf(gLcMoreGames, panel);
}

void AdManagerHooks::setMediation(AdMediation* mediation) {
    gMediation = mediation;
}
void AdManagerHooks::setHouseAds(HouseAds* houseAds) {
    gHouseAds = houseAds;
}
void AdManagerHooks::setPopups(SessionPopups* popups) {
    gPopups = popups;
}
void AdManagerHooks::setServices(GameServices* services) {
    GameServices::setInstance(services);
}

void AdManagerHooks::clearMediation(const AdMediation* mediation) {
    clearIf(gMediation, mediation);
}
void AdManagerHooks::clearHouseAds(const HouseAds* houseAds) {
    clearIf(gHouseAds, houseAds);
}
void AdManagerHooks::clearPopups(const SessionPopups* popups) {
    clearIf(gPopups, popups);
}
void AdManagerHooks::clearServices(const GameServices* services) {
    GameServices::clearInstance(services);
}

}  // namespace game
