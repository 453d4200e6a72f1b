/*
 * Steps through the menu-ad pictures that have arrived and hands the current one to the registered
 * house-ad part, which opens the page. chooseNext() sets currentIndex and openOn() reads it, so
 * openOn() opens nothing while the index is still -1.
 */
#include "orchestration/MenuHouseAd.h"

#include "engine/core/Log.h"
#include "orchestration/AdManagerHooks.h"

namespace game {

void MenuHouseAd::chooseNext() {
    const auto& textures = settings_.MenuAdTextures;
    bool any = false;
    for (const auto& t : textures) any = any || t != nullptr;
    if (!any) return;
    int index = currentIndex;
    advanceRotation(index, textures.size());
    // Ends only because the check above found at least one picture; a list of nulls would loop
    // forever. With pictures at 0 and 2 and the index at 0, entry 1 is passed over and 2 is taken.
    while (!textures[std::size_t(index)]) {
        engine::logInfo("MenuAdTexture null");
        advanceRotation(index, textures.size());
    }
    currentIndex = index;
    engine::logWarning("CurrentMenuAdIndex=", currentIndex);
}

void MenuHouseAd::openOn(MenuAdPage page, bool markShown) {
    if (!settings_.menuAdOn(page) || wasShownOn(page)) return;
    const auto& textures = settings_.MenuAdTextures;
    if (currentIndex < 0 || std::size_t(currentIndex) >= textures.size()) return;
    const RemotePicturePtr& picture = textures[std::size_t(currentIndex)];
    if (!picture) return;
    auto* house = AdManagerHooks::houseAds();
    if (!house) {
        engine::logInfo("menu house ad due on slot ", int(page), " but there is no menu-ad page");
        return;
    }
    house->openMenuAd(picture, currentIndex);
    // Reached only once a house-ad part took the picture, so a request made without one does not
    // use up this page's showing.
    if (markShown) shown_[std::size_t(page)] = true;
}

void MenuHouseAd::setPicture(const RemotePicturePtr& picture) {
    if (auto* house = AdManagerHooks::houseAds())
        house->setMenuAdImage(picture);
    else
        heldPicture_ = picture;
}

bool MenuHouseAd::pictureInPlace() const {
    if (auto* house = AdManagerHooks::houseAds()) return house->menuAdImageInPlace();
    return heldPicture_ != nullptr;
}

}  // namespace game
