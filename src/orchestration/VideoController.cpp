#include "orchestration/VideoController.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "orchestration/AdManager.h"
#include "orchestration/GameAdController.h"
#include "orchestration/MenuAdPageHandler.h"
#include "orchestration/RemoteFileCache.h"
#include "orchestration/RemoteServices.h"
#include "platform/HttpClient.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

VideoController* VideoController::_instance = nullptr;

ENGINE_REGISTER(VideoController, "VideoController", field("raycastTarget", &VideoController::raycastTarget))

void VideoController::onCreate() {
    if (!_instance) _instance = this;
    if (_instance == this) AdManagerHooks::setHouseAds(this);
}

void VideoController::onDestroy() {
    fullScreen_.end();
    cancelDownload();
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
    AdManagerHooks::clearHouseAds(this);
    if (_instance == this) _instance = nullptr;
}

void VideoController::cancelDownload() {
    if (download_ == 0) return;
    if (auto* http = RemoteServices::get().httpClient()) http->cancel(download_);
    download_ = 0;
}

std::filesystem::path VideoController::cachedPath(int index) {
    const std::string name = Prefs::get(SavedKeys::gameVideoFileName(index + 1));
    if (!RemoteFileCache::isSafeName(name)) return {};
    return RemoteFileCache(RemoteServices::get().cacheFolder()).pathOf(name);
}

void VideoController::downloadGameAd(int index) {
    (void)index;  // the orchestrator's GameAdIndex, read below as the one source of the turn
    LoadGameAd();
}

void VideoController::LoadGameAd() {
    engine::logInfo("VideoController Download now");
    AdManager* manager = AdManager::instance;
    const int index = manager ? manager->GameAdIndex() : 0;
    if (GameAdController::Instance) GameAdController::Instance->CurrentGameAdIndex = index;

    engine::logInfo("------------ Video Controller DownloadVideo");
    const std::string name = Prefs::get(SavedKeys::gameVideoFileName(index + 1));
    if (auto why = RemoteFileCache::whyUnsafe(name); !why.empty()) {
        engine::logError("house video ", index, " has no usable file name (", why, ")");
        return;
    }
    const RemoteFileCache files(RemoteServices::get().cacheFolder());
    const std::string path = files.pathOf(name).string();
    engine::logInfo("------------ Video Controller DownloadVideo path=", path);
    if (files.exists(name)) {
        engine::logInfo("---------------------------------- file already exist");
        return;
    }
    if (!manager || index < 0 || index >= int(manager->settings.GameAdsVidoLinkList.size())) {
        engine::logError("house video ", index, " has no address");
        return;
    }
    auto* http = RemoteServices::get().httpClient();
    if (!http) {
        engine::logInfo("****************** Video download error");
        return;
    }
    if (download_ != 0) {
        engine::logInfo("house video ", index, ": a download is already running");
        return;
    }
    const std::string url = manager->settings.GameAdsVidoLinkList[std::size_t(index)];
    download_ =
        http->get(url, platform::HttpKind::Bytes, [this, index, name, path](const platform::HttpResponse& r) {
            download_ = 0;
            if (!r.ok || r.body.empty()) {
                engine::logInfo("****************** Video download error");
                engine::logWarning("house video ", index, ": ", r.ok ? "empty body" : r.error);
                return;
            }
            engine::logInfo("*************************************  Download Success bytes length=",
                            r.body.size());
            engine::logInfo("------Path=", path);
            std::string error;
            // Written beside and renamed into place: a turn never plays half a file.
            if (!RemoteFileCache(RemoteServices::get().cacheFolder()).store(name, r.body, error))
                engine::logError("house video ", index, " not cached: ", error);
        });
}

void VideoController::showGameAd() {
    AdManager* manager = AdManager::instance;
    const int index = GameAdController::Instance ? GameAdController::Instance->CurrentGameAdIndex
                      : manager                  ? manager->GameAdIndex()
                                                 : 0;
    const std::filesystem::path path = cachedPath(index);
    engine::logInfo("ShowGameAd Path=", path.string());
    std::error_code ec;
    const bool cached = !path.empty() && std::filesystem::is_regular_file(path, ec);
    if (cached) engine::logInfo("----Show Game Ad Path exists");
    if (cached && Start_VideoClip(path.string())) {
        if (manager) {
            const int count = int(manager->settings.GameAdsVidoLinkList.size());
            manager->setCurrentGameAdIndex(count > 0 ? (index + 1) % count : 0);
        }
        return;
    }
    // Not cached yet (or the file does not play): the turn goes to a network's interstitial.
    engine::logInfo("house video ", index, cached ? " does not play" : " not cached yet",
                    ": showing a network interstitial instead");
    if (auto* mediation = AdManagerHooks::mediation()) mediation->showInterstitial(AdNetworkKind::Primary);
}

bool VideoController::Start_VideoClip(const std::string& clipPath) {
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
    if (!m_videoPlayer.prepare(clipPath)) {
        engine::logError("house video \"", clipPath, "\" does not play: ", m_videoPlayer.error());
        m_videoPlayer.close();
        return false;
    }
    m_videoPlayer.stop();
    engine::logInfo("---- VideoController Play_Video");
    waitingToPlay_ = true;
    playWhenPrepared();
    return true;
}

void VideoController::playWhenPrepared() {
    if (!waitingToPlay_ || !m_videoPlayer.isPrepared()) return;
    waitingToPlay_ = false;
    if (GameAdController::Instance) GameAdController::Instance->Open();
    fullScreen_.begin(engine());
    m_videoPlayer.stop();
    m_videoPlayer.setLooping(false);
    m_videoPlayer.play();
}

void VideoController::StopVideo() {
    fullScreen_.end();
    waitingToPlay_ = false;
    m_videoPlayer.stop();
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
}

void VideoController::onDisable() {
    StopVideo();
}

void VideoController::onUpdate(float) {
    playWhenPrepared();
    fullScreen_.keep();
    if (m_videoPlayer.isPlaying()) m_videoPlayer.update(engine().clock().unscaledDeltaTime());
}

void VideoController::draw(engine::UiDrawContext& context, const engine::UiFrame& frame) {
    if (!m_videoPlayer.isPrepared()) return;
    const engine::Vec2 a = frame.canvasPoint(frame.rect.min());
    const engine::Vec2 b = frame.canvasPoint(frame.rect.max());
    const engine::Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    context.render.fillRect(area, engine::Color::black());
    SDL_Texture* texture = m_videoPlayer.uploadTo(context.render.renderer());
    if (!texture || m_videoPlayer.width() <= 0 || m_videoPlayer.height() <= 0) return;
    const float scale =
        std::min(area.w / float(m_videoPlayer.width()), area.h / float(m_videoPlayer.height()));
    const float w = float(m_videoPlayer.width()) * scale, h = float(m_videoPlayer.height()) * scale;
    const SDL_FRect dst{area.x + (area.w - w) * 0.5f, area.y + (area.h - h) * 0.5f, w, h};
    SDL_RenderCopyF(context.render.renderer(), texture, nullptr, &dst);
}

void VideoController::openMenuAd(const RemotePicturePtr& picture, int index) {
    if (!MenuAdPageHandler::instance) {
        engine::logInfo("menu house ad ", index, " due but there is no menu-ad page");
        menuAdImage_ = picture;
        return;
    }
    MenuAdPageHandler::instance->setPicture(picture);
    MenuAdPageHandler::instance->Open();
}

bool VideoController::menuAdImageInPlace() const {
    if (MenuAdPageHandler::instance) return MenuAdPageHandler::instance->hasPicture();
    return menuAdImage_ != nullptr;
}

void VideoController::setMenuAdImage(const RemotePicturePtr& picture) {
    if (MenuAdPageHandler::instance)
        MenuAdPageHandler::instance->setPicture(picture);
    else
        menuAdImage_ = picture;
}

RemotePicturePtr VideoController::takeMenuAdImage() {
    return std::exchange(menuAdImage_, nullptr);
}

}  // namespace game
