/*
 * Sets up a more-games tile at each activation: it picks the entry, copies the links, places the
 * picture and binds the button. A tap then uses only the links and index stored by that
 * activation, not the settings. A tile that cannot show its entry deactivates itself before any
 * listener is added.
 */
#include "orchestration/MoreGamesTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "orchestration/AdManager.h"
#include "services/Links.h"
#include "state/LogText.h"

namespace game {

void MoreGamesTile::onEnable() {
    const AdManager* manager = AdManager::instance();
    if (!manager || manager->settings.IsMoreGamesOn == 0) {
        gameObject().setActive(false);
        return;
    }
    const auto& links = manager->settings.MgLinkToList;
    const auto& pictures = manager->settings.MgImgList;
    if (links.empty() || pictures.empty()) {
        gameObject().setActive(false);
        return;
    }
    Gameindexvalue = int(Advertisementgames);
    // A tile set past the end of the list falls back to the first entry: with 3 links, Game5
    // (index 4) shows entry 0.
    if (Gameindexvalue >= int(links.size())) Gameindexvalue = 0;

    // Five slots: links past the fifth are reported and dropped, the tile itself still works (its
    // entry is always one of the first five).
    Gamenavigationlinks.fill({});
    for (std::size_t i = 0; i < links.size() && i < kLinkSlots; ++i) Gamenavigationlinks[i] = links[i];
    if (links.size() > kLinkSlots)
        engine::logError(LogText::internalAdError, links.size(), " more-games links, only the first ",
                         kLinkSlots, " are kept");

    const auto index = std::size_t(Gameindexvalue);
    // Pictures are a separate list that may be shorter than the links or have gaps, so the index
    // needs its own check here.
    if (index >= pictures.size() || !pictures[index]) {
        engine::logInfo(LogText::moreGameImageNotLoaded);
        gameObject().setActive(false);
        return;
    }
    if (Gameimage) Gameimage->sprite = pictures[index]->file;

    auto* button = gameObject().getComponent<engine::Button>();
    if (!button) {
        engine::logError(LogText::internalAdError, "no button on ", gameObject().name());
        return;
    }
    // Drops the listener of the previous activation, which may sit on the same button.
    if (button_ && listener_ != 0) button_->removeListener(listener_);
    button_.reset(button);
    listener_ = button->addListener([this] { Advertisementgamesbuttonclicked(); });
}

void MoreGamesTile::Advertisementgamesbuttonclicked() {
    // The index and the links are public, so both are checked again at the tap; an empty slot
    // counts as no link.
    if (Gameindexvalue < 0 || std::size_t(Gameindexvalue) >= kLinkSlots ||
        Gamenavigationlinks[std::size_t(Gameindexvalue)].empty()) {
        engine::logWarning("more-games tile ", gameObject().name(), ": no link");
        return;
    }
    Links::open(Gamenavigationlinks[std::size_t(Gameindexvalue)]);
}

}  // namespace game
