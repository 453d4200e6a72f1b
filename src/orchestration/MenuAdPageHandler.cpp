/*
 * Runs the menu's house ad page: Open activates the object with its panel hidden, and show brings
 * up the panel after a delay, fading in the picture and growing the close button. A click opens
 * the link and closes the page. open_ tells onDisable whether Close still has work to do, and the
 * manager's pageOpen tells others that the page is up.
 */
#include "orchestration/MenuAdPageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManager.h"
#include "orchestration/VideoController.h"
#include "services/Links.h"

namespace game {

void MenuAdPageHandler::onCreate() {
    instance_ = this;
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "MenuAdPageHandler.Close", [this](const engine::CommandCall&) { Close(); }, lifetime());
        ui->commands().add(
            "MenuAdPageHandler.MenuAdClick", [this](const engine::CommandCall&) { MenuAdClick(); },
            lifetime());
    }
    // A picture that arrived before this page existed.
    if (VideoController::instance())
        if (auto kept = VideoController::instance()->takeMenuAdImage()) setPicture(kept);
    // open_ is still false, so an onDisable from this call does not run Close.
    gameObject().setActive(false);
}

void MenuAdPageHandler::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void MenuAdPageHandler::setPicture(const RemotePicturePtr& picture) {
    picture_ = picture;
    if (MenuAdImgNew) MenuAdImgNew->sprite = picture ? picture->file : std::string();
}

void MenuAdPageHandler::Open() {
    AdManager* manager = AdManager::instance();
    // Remembered for the click, so the link matches the ad shown even if currentIndex moves while
    // the page is open.
    OpenedMenuAdIndex = manager ? manager->menuHouseAd().currentIndex : 0;
    const float delay = manager ? manager->menuAdDelay : 1.0f;
    if (Panel) Panel->setActive(false);
    gameObject().setActive(true);
    open_ = true;
    invoke("MenuAdShow", delay, [this] { show(); });
    if (manager) manager->menuHouseAd().pageOpen = true;
}

void MenuAdPageHandler::show() {
    if (Panel) Panel->setActive(true);
    auto& tweens = engine().tweens();
    if (MenuAdImg) {
        tweens.killTweensOf(&MenuAdImg->gameObject());
        engine::Color c = MenuAdImg->color();
        c.a = 0;
        MenuAdImg->setColor(c);
        tweens.alpha(MenuAdImg.get(), &MenuAdImg->gameObject(), 1.0f, kFadeSeconds)
            .setEase(engine::Ease::Linear)
            .setUnscaled(true);
    }
    if (CloseBtn) {
        tweens.killTweensOf(CloseBtn.get());
        // Full size is restored before from(), which grows from 0 to the current scale: a tween
        // cut off at 0.4 would otherwise leave 0.4 as the target.
        CloseBtn->transform().setLocalScale({1, 1});
        tweens.scale(CloseBtn.get(), engine::Vec2{0, 0}, kCloseGrowSeconds)
            .from()
            .setDelay(kCloseDelaySeconds)
            .setEase(engine::Ease::Spring)
            .setUnscaled(true);
    }
}

void MenuAdPageHandler::MenuAdClick() {
    AdManager* manager = AdManager::instance();
    if (manager && OpenedMenuAdIndex >= 0 && OpenedMenuAdIndex < int(manager->settings.MenuAdLinkTo.size())) {
        const std::string& link = manager->settings.MenuAdLinkTo[std::size_t(OpenedMenuAdIndex)];
        engine::logInfo("MenuAdLink=", link);
        Links::open(link);
    } else {
        engine::logWarning("menu house ad ", OpenedMenuAdIndex, " has no link");
    }
    Close();
}

void MenuAdPageHandler::onDisable() {
    // Covers the object being hidden by something other than Close.
    if (open_) Close();
}

void MenuAdPageHandler::Close() {
    // Cleared first, because setActive(false) below can lead to onDisable, which would call Close
    // again and change the ad index twice.
    open_ = false;
    AdManager* manager = AdManager::instance();
    if (manager) manager->SetCurrentMenuAdIndex();
    // Without this, a page closed during the delay would still run show.
    cancelInvoke("MenuAdShow");
    gameObject().setActive(false);
    if (manager) manager->menuHouseAd().pageOpen = false;
}

}  // namespace game
