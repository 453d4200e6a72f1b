/*
 * Plays one downloaded small video in a loop inside the tile's rect and opens its link on a tap.
 * Each activation takes a turn from the saved position, checks the file, prepares the player and
 * binds the button; updates then advance the player and draw() uploads its frame. shown_ ties the
 * tap to the video on screen and stays -1 when an activation gives up. The texture and the player
 * are let go on disable and on destroy.
 */
#include "orchestration/MiniVideoAdController.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "orchestration/AdManager.h"
#include "orchestration/RemoteFileCache.h"
#include "orchestration/RemoteServices.h"
#include "services/FullScreenAd.h"
#include "services/Links.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void MiniVideoAdController::onCreate() {
    // The first live tile keeps the instance pointer; a later one works without being registered.
    if (!instance_) instance_ = this;
}

void MiniVideoAdController::onDestroy() {
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
    if (instance_ == this) instance_ = nullptr;
}

void MiniVideoAdController::hide() {
    m_videoPlayer.close();
    gameObject().setActive(false);
}

void MiniVideoAdController::onEnable() {
    // Reset before the early exits, so a tap after a failed activation finds no video and opens
    // nothing.
    shown_ = -1;
    const AdManager* manager = AdManager::instance();
    // Without an orchestrator there is no list of ready videos either.
    if (!manager || manager->settings.MiniGameAdsDownloadedIndexList.empty()) {
        hide();
        return;
    }
    const auto& ready = manager->settings.MiniGameAdsDownloadedIndexList;
    MiniGameAdIndexToShow = Prefs::get(SavedKeys::MiniGameAdIndex);
    // The saved value is a position in the ready list, not a video number. It can lie past the
    // end, because the turn is stored unwrapped or the list is shorter now: with 3 ready videos a
    // saved 3 starts again at 0.
    if (MiniGameAdIndexToShow < 0 || MiniGameAdIndexToShow >= int(ready.size())) MiniGameAdIndexToShow = 0;
    const int v = ready[std::size_t(MiniGameAdIndexToShow)];
    // The ready list holds video indices from 0 while the file-name keys count from 1, so video 0
    // is looked up under 1.
    const std::string name = Prefs::get(SavedKeys::miniGameVideoFileName(v + 1));
    // The name comes from the saved data, so it is checked before it becomes part of a path; an
    // empty reason means it is accepted.
    if (auto why = RemoteFileCache::whyUnsafe(name); !why.empty()) {
        engine::logError(LogText::internalAdError, "small video ", v, " has no usable file name (", why, ")");
        hide();
        return;
    }
    const RemoteFileCache files(RemoteServices::get().cacheFolder());
    const std::string path = files.pathOf(name).string();
    engine::logInfo(LogText::showGameAdPath, path);
    engine::logInfo("miniVideoAdIndex=", MiniGameAdIndexToShow);
    if (!files.exists(name)) {
        hide();
        return;
    }
    engine::logInfo(LogText::gameAdPathExists);
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
    if (!m_videoPlayer.prepare(path)) {
        engine::logError(LogText::internalAdError, m_videoPlayer.error());
        hide();
        return;
    }
    m_videoPlayer.stop();
    m_videoPlayer.setLooping(true);
    m_videoPlayer.play();
    shown_ = v;
    // Saved only after the video was prepared, so a missing or unplayable file does not use up the
    // turn and is tried again at the next activation.
    Prefs::set(SavedKeys::MiniGameAdIndex, MiniGameAdIndexToShow + 1);

    if (auto* button = gameObject().getComponent<engine::Button>()) {
        // The tile can be activated many times; without removing the earlier listener, one tap
        // would open the link once for each activation.
        if (button_ && listener_ != 0) button_->removeListener(listener_);
        button_.reset(button);
        listener_ = button->addListener([this] { Advertisementgamesbuttonclicked(); });
    }
}

void MiniVideoAdController::Advertisementgamesbuttonclicked() {
    const AdManager* manager = AdManager::instance();
    // shown_ is the video's own index, not its position in the ready list, so it indexes the link
    // list directly. That list can be shorter, hence the upper bound.
    if (!manager || shown_ < 0 || shown_ >= int(manager->settings.MiniGameAdsLinkToList.size())) {
        engine::logWarning("small house video: no store link for video ", shown_);
        return;
    }
    const std::string& link = manager->settings.MiniGameAdsLinkToList[std::size_t(shown_)];
    engine::logInfo("MiniAd Open Url=", link);
    Links::open(link);
}

void MiniVideoAdController::onUpdate(float) {
    // Unscaled, so it plays over a paused page; but a full-screen ad holds the whole game still.
    if (FullScreenAd::showing(engine())) return;
    if (m_videoPlayer.isPlaying()) m_videoPlayer.update(engine().clock().unscaledDeltaTime());
}

void MiniVideoAdController::onDisable() {
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
}

void MiniVideoAdController::draw(engine::UiDrawContext& context, const engine::UiFrame& frame) {
    if (!m_videoPlayer.isPrepared()) return;
    const engine::Vec2 a = frame.canvasPoint(frame.rect.min());
    const engine::Vec2 b = frame.canvasPoint(frame.rect.max());
    // The canvas mapping may swap the corners, so the smaller coordinate becomes the origin and
    // the size is kept from going negative.
    const engine::Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_Texture* texture = m_videoPlayer.uploadTo(context.render.renderer());
    if (!texture || m_videoPlayer.width() <= 0 || m_videoPlayer.height() <= 0) return;
    // The smaller ratio fits the whole picture without distortion, and the rest is split evenly on
    // both sides. A 100x100 video in a 200x100 area gets scale 1 and starts 50 from the left.
    const float scale =
        std::min(area.w / float(m_videoPlayer.width()), area.h / float(m_videoPlayer.height()));
    const float w = float(m_videoPlayer.width()) * scale, h = float(m_videoPlayer.height()) * scale;
    const SDL_FRect dst{area.x + (area.w - w) * 0.5f, area.y + (area.h - h) * 0.5f, w, h};
    SDL_RenderCopyF(context.render.renderer(), texture, nullptr, &dst);
}

}  // namespace game
