/*
 * Downloads house video ads into a cache folder and plays them full screen, one per turn.
 * LoadGameAd fetches the clip whose turn it is, while showGameAd plays from the cache only and
 * falls back to a network interstitial. A video that cannot be had or played passes the turn on,
 * and the turn is kept in both AdManager and GameAdController. Start_VideoClip, playWhenPrepared
 * and StopVideo form the playing cycle, which onUpdate drives. A menu-ad picture is also held here
 * while no menu-ad page exists.
 */
#include "orchestration/VideoController.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "feedback/SoundManager.h"
#include "orchestration/AdManager.h"
#include "orchestration/GameAdController.h"
#include "orchestration/MenuAdPageHandler.h"
#include "orchestration/RemoteFileCache.h"
#include "orchestration/RemoteServices.h"
#include "platform/HttpClient.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

void VideoController::onCreate() {
    // The first controller stays the shared one; a later one changes neither the pointer nor the
    // house-ads hook.
    if (!instance_) instance_ = this;
    if (instance_ == this) AdManagerHooks::setHouseAds(this);
}

void VideoController::onDestroy() {
    fullScreen_.end();
    // The download's callback captures this and writes download_, so the request is cancelled
    // before the object goes.
    cancelDownload();
    StopVideo();
    AdManagerHooks::clearHouseAds(this);
    if (instance_ == this) instance_ = nullptr;
}

void VideoController::cancelDownload() {
    // 0 means that no download is running.
    if (download_ == 0) return;
    if (auto* http = RemoteServices::get().httpClient()) http->cancel(download_);
    download_ = 0;
}

// Saved names count from 1 and the link list from 0, so index 0 reads name 1. An empty result
// means no usable name, which showGameAd treats differently from a named file that is not there
// yet.
std::filesystem::path VideoController::cachedPath(int index) {
    const std::string name = Prefs::get(SavedKeys::gameVideoFileName(index + 1));
    if (!RemoteFileCache::isSafeName(name)) return {};
    return RemoteFileCache(RemoteServices::get().cacheFolder()).pathOf(name);
}

void VideoController::downloadGameAd(int index) {
    (void)index;  // the orchestrator's GameAdIndex, read below as the one source of the turn
    LoadGameAd();
}

int VideoController::videoCount() const {
    return AdManager::instance() ? int(AdManager::instance()->settings.GameAdsVideoLinkList.size()) : 0;
}

// Both holders are set together: LoadGameAd reads the manager's index and showGameAd prefers the
// controller's, so changing only one would download one video and look for another.
void VideoController::setTurn(int index) {
    if (AdManager::instance()) AdManager::instance()->setCurrentGameAdIndex(index);
    if (GameAdController::instance()) GameAdController::instance()->CurrentGameAdIndex = index;
}

void VideoController::LoadGameAd() {
    engine::logInfo(LogText::houseVideoDownloadNow);
    AdManager* manager = AdManager::instance();
    const int index = manager ? manager->GameAdIndex() : 0;
    if (GameAdController::instance()) GameAdController::instance()->CurrentGameAdIndex = index;
    fetch(index, 0);
}

// tried counts the videos already given up in this turn. An unusable name or a failed download
// passes the turn on; a missing address, a missing client or a running download ends the attempt
// and leaves the turn where it is. The cache is looked at before the address and the client, so a
// clip already stored needs neither.
void VideoController::fetch(int index, int tried) {
    engine::logInfo("------------ Video Controller DownloadVideo");
    const std::string name = Prefs::get(SavedKeys::gameVideoFileName(index + 1));
    if (auto why = RemoteFileCache::whyUnsafe(name); !why.empty()) {
        engine::logError("house video ", index, " has no usable file name (", why, ")");
        fetchNext(index, tried);
        return;
    }
    const RemoteFileCache files(RemoteServices::get().cacheFolder());
    const std::string path = files.pathOf(name).string();
    engine::logInfo(LogText::downloadVideoPath, path);
    if (files.exists(name)) {
        engine::logInfo(LogText::videoFileAlreadyExists);
        return;
    }
    AdManager* manager = AdManager::instance();
    if (!manager || index < 0 || index >= int(manager->settings.GameAdsVideoLinkList.size())) {
        engine::logError("house video ", index, " has no address");
        return;
    }
    auto* http = RemoteServices::get().httpClient();
    if (!http) {
        engine::logInfo(LogText::videoDownloadError);
        return;
    }
    // download_ holds a single id. A second download would overwrite it, and the first could no
    // longer be cancelled.
    if (download_ != 0) {
        engine::logInfo("house video ", index, ": a download is already running");
        return;
    }
    const std::string url = manager->settings.GameAdsVideoLinkList[std::size_t(index)];
    std::error_code ec;
    std::filesystem::create_directories(files.folder(), ec);
    // Streamed beside its name, checked, and renamed into place off the frame thread: a turn never
    // plays half a file, and an error page sent with status 200 is never kept as a video.
    download_ = http->download(url, platform::HttpKind::Bytes, path, &RemoteFileCache::videoCheck,
                               [this, index, tried, path](const platform::HttpResponse& r) {
                                   // Cleared first, because fetchNext goes back into fetch, which
                                   // refuses to start while an id is set.
                                   download_ = 0;
                                   if (!r.ok) {
                                       engine::logInfo(LogText::videoDownloadError);
                                       engine::logError("house video ", index, " not cached: ", r.error);
                                       fetchNext(index, tried);
                                       return;
                                   }
                                   // With an error code the size query cannot throw out of the
                                   // callback if the file cannot be read.
                                   std::error_code sizeError;
                                   engine::logInfo(LogText::videoDownloadSuccess,
                                                   std::filesystem::file_size(r.file, sizeError));
                                   engine::logInfo("------Path=", path);
                               });
}

void VideoController::fetchNext(int index, int tried) {
    const int count = videoCount();
    // With three videos and a start at 1, the tries are 1, 2 and 0, and then tried is 2 and this
    // returns. A count of 0 returns too, before the modulo below could divide by it.
    if (tried + 1 >= count) return;  // every listed video has had its try for this turn
    const int next = (index + 1) % count;
    engine::logInfo("house video ", index, " is not to be had; the turn goes to house video ", next);
    setTurn(next);
    fetch(next, tried + 1);
}

void VideoController::discard(int index, const std::string& why) {
    const auto key = SavedKeys::gameVideoFileName(index + 1);
    // Read before the key is emptied below, since the name is needed to find the file.
    const std::string name = Prefs::get(key);
    engine::logError("house video ", index, " does not play (", why, "); its cached file is deleted");
    const RemoteFileCache files(RemoteServices::get().cacheFolder());
    if (!files.remove(name)) engine::logError("cannot delete ", files.pathOf(name).string());
    Prefs::set(key, std::string());
}

void VideoController::showGameAd() {
    AdManager* manager = AdManager::instance();
    // The controller's index comes first, then the manager's, then 0.
    int index = GameAdController::instance() ? GameAdController::instance()->CurrentGameAdIndex
                : manager                    ? manager->GameAdIndex()
                                             : 0;
    const int count = videoCount();
    const auto next = [count](int i) { return count > 0 ? (i + 1) % count : 0; };
    // A clip not cached yet keeps the turn (its download may be on the way); one that cannot be
    // played, or has no usable name, passes it on to the next video.
    bool missing = false;
    // At least one pass, so a cached clip can play even when the link list is empty. With three
    // videos and index 2, the order is 2, 0, 1.
    for (int tried = 0; tried < std::max(count, 1); ++tried) {
        const std::filesystem::path path = cachedPath(index);
        engine::logInfo(LogText::showGameAdPath, path.string());
        if (path.empty()) {
            engine::logInfo("house video ", index, " has no usable file name; the next one takes its turn");
            index = next(index);
            continue;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            missing = true;
            break;
        }
        engine::logInfo(LogText::gameAdPathExists);
        if (Start_VideoClip(path.string())) {
            // Set only after the start, because Start_VideoClip calls StopVideo, which resets
            // shown_ to -1.
            shown_ = index;
            // The controller stays on the clip now playing while the manager moves ahead: with
            // three videos and clip 2 playing, they hold 2 and 0. The next LoadGameAd then fetches
            // clip 0 and brings the controller along.
            if (GameAdController::instance()) GameAdController::instance()->CurrentGameAdIndex = index;
            if (manager) manager->setCurrentGameAdIndex(next(index));
            return;
        }
        discard(index, m_videoPlayer.error());
        index = next(index);
    }
    // For a clip not cached yet, this records its turn, so it is the one looked for next time.
    setTurn(index);
    engine::logInfo("house video ", index, missing ? " not cached yet" : ": none plays",
                    ": showing a network interstitial instead");
    if (auto* mediation = AdManagerHooks::mediation()) mediation->showInterstitial(AdNetworkKind::Primary);
}

// Ends any earlier clip first. False means the clip could not be opened, and showGameAd then
// discards it; true means it was accepted, though it may begin later, when onUpdate finds it
// prepared.
bool VideoController::Start_VideoClip(const std::string& clipPath) {
    StopVideo();
    // The clip's sound plays on the game's audio, as an effect: the sound switch silences it.
    engine::AudioSystem* audio = engine::AudioSystem::instance();
    if (auto* subsystem = engine().system<engine::AudioSubsystem>()) audio = &subsystem->audio();
    m_videoPlayer.setSoundOutput(audio, engine::AudioBus::Effects);
    m_videoPlayer.setSoundMuted(SoundManager::soundMuted);
    if (!m_videoPlayer.prepare(clipPath)) {
        engine::logError("house video \"", clipPath, "\" does not play: ", m_videoPlayer.error());
        return false;
    }
    m_videoPlayer.stop();
    engine::logInfo("---- VideoController Play_Video");
    waitingToPlay_ = true;
    playWhenPrepared();
    return true;
}

// The full-screen video opens here: the overlay shows and the clip starts.
void VideoController::playWhenPrepared() {
    // Reached from Start_VideoClip and from every update; the flag lets each clip open the overlay
    // only once.
    if (!waitingToPlay_ || !m_videoPlayer.isPrepared()) return;
    waitingToPlay_ = false;
    if (GameAdController::instance()) GameAdController::instance()->Open();
    fullScreen_.begin(engine());
    m_videoPlayer.stop();
    m_videoPlayer.setLooping(false);
    m_videoPlayer.play();
}

// The full-screen video closes here, whichever way it goes (close button, a hidden overlay, a clip
// that breaks off, the end of the run).
void VideoController::StopVideo() {
    // Runs whether or not a clip is playing, as starting, disabling and destroying all call it
    // unconditionally.
    fullScreen_.end();
    waitingToPlay_ = false;
    shown_ = -1;
    m_videoPlayer.stop();
    m_videoPlayer.releaseTexture();
    m_videoPlayer.close();
}

void VideoController::onDisable() {
    StopVideo();
}

void VideoController::onUpdate(float) {
    playWhenPrepared();
    // Read again each frame, so the sound switch also works in the middle of a clip.
    m_videoPlayer.setSoundMuted(SoundManager::soundMuted);
    fullScreen_.keep();
    // Unscaled time keeps the clip moving while game time is paused.
    if (m_videoPlayer.isPlaying()) m_videoPlayer.update(engine().clock().unscaledDeltaTime());
    if (m_videoPlayer.state() == engine::VideoState::Error) {
        // Damaged past its first pictures: the overlay goes as its close button would take it.
        const std::string why = m_videoPlayer.error();
        // Copied, like the error text, before closing: StopVideo resets shown_ and closes the
        // player.
        const int index = shown_;
        if (GameAdController::instance())
            GameAdController::instance()->Close();
        else
            StopVideo();
        // -1 means no clip from showGameAd is on record, so there is no index to discard.
        if (index >= 0) discard(index, why);
    }
}

void VideoController::draw(engine::UiDrawContext& context, const engine::UiFrame& frame) {
    // Until a clip is prepared nothing is painted, not even the black background.
    if (!m_videoPlayer.isPrepared()) return;
    const engine::Vec2 a = frame.canvasPoint(frame.rect.min());
    const engine::Vec2 b = frame.canvasPoint(frame.rect.max());
    const engine::Rect area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    context.render.fillRect(area, engine::Color::black());
    SDL_Texture* texture = m_videoPlayer.uploadTo(context.render.renderer());
    if (!texture || m_videoPlayer.width() <= 0 || m_videoPlayer.height() <= 0) return;
    // The smaller ratio avoids cropping: 720x1280 in a 1920x1080 area scales by 0.84375 to
    // 607.5x1080, leaving 656.25 of black on each side.
    const float scale =
        std::min(area.w / float(m_videoPlayer.width()), area.h / float(m_videoPlayer.height()));
    const float w = float(m_videoPlayer.width()) * scale, h = float(m_videoPlayer.height()) * scale;
    const SDL_FRect dst{area.x + (area.w - w) * 0.5f, area.y + (area.h - h) * 0.5f, w, h};
    SDL_RenderCopyF(context.render.renderer(), texture, nullptr, &dst);
}

void VideoController::openMenuAd(const RemotePicturePtr& picture, int index) {
    if (!MenuAdPageHandler::instance()) {
        engine::logInfo("menu house ad ", index, " due but there is no menu-ad page");
        // Kept so that takeMenuAdImage can hand it over later.
        menuAdImage_ = picture;
        return;
    }
    MenuAdPageHandler::instance()->setPicture(picture);
    MenuAdPageHandler::instance()->Open();
}

// Looks where setMenuAdImage would have put the picture: on the page if there is one, else in the
// slot here.
bool VideoController::menuAdImageInPlace() const {
    if (MenuAdPageHandler::instance()) return MenuAdPageHandler::instance()->hasPicture();
    return menuAdImage_ != nullptr;
}

void VideoController::setMenuAdImage(const RemotePicturePtr& picture) {
    if (MenuAdPageHandler::instance())
        MenuAdPageHandler::instance()->setPicture(picture);
    else
        menuAdImage_ = picture;
}

RemotePicturePtr VideoController::takeMenuAdImage() {
    // Taking empties the slot, so a second call returns null until another picture is set.
    return std::exchange(menuAdImage_, nullptr);
}

}  // namespace game
