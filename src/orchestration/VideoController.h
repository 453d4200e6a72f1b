#pragma once
#include <filesystem>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"
#include "orchestration/AdManagerHooks.h"
#include "services/FullScreenAd.h"

namespace game {

// The full-screen house video: fetches the clip of the current rotation turn into the data folder
// and plays a cached clip through the engine's video player, drawn over black, scaled to fit. It is
// the orchestrator's house-ad part while it lives (the menu ad goes on to MenuAdPageHandler).
// It sits on the overlay's object before the GameAdController, so it is created before the overlay
// hides itself, and it plays only while the overlay shows.
class VideoController : public engine::Graphic, public HouseAds {
  public:
    static VideoController* instance() { return instance_; }

    // Fixes this turn's house video and downloads it unless it is cached.
    void LoadGameAd();
    // Plays a cached file full screen. False (and nothing shown) when the file does not open.
    bool Start_VideoClip(const std::string& clipPath);
    void StopVideo();

    // The cache file of house video `index` (0-based); empty when its saved name is unusable.
    static std::filesystem::path cachedPath(int index);

    const engine::VideoPlayer& player() const { return m_videoPlayer; }
    // The menu-ad picture kept while there was no menu-ad page; the page takes it when created.
    RemotePicturePtr takeMenuAdImage();

    // HouseAds
    void downloadGameAd(int index) override;
    void showGameAd() override;
    void openMenuAd(const RemotePicturePtr& picture, int index) override;
    bool menuAdImageInPlace() const override;
    void setMenuAdImage(const RemotePicturePtr& picture) override;

    void draw(engine::UiDrawContext& context, const engine::UiFrame& frame) override;

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    // Hidden by anything (the popup sweep of a page switch too): the clip stops with it.
    void onDisable() override;
    void onDestroy() override;

  private:
    static inline VideoController* instance_ = nullptr;

    int videoCount() const;
    // The turn is on house video `index` (the orchestrator's and the overlay's index).
    void setTurn(int index);
    // Downloads house video `index` unless it is cached. A failed download (or an unusable name)
    // passes the turn to the next video, each listed video tried once a request (`tried` so far).
    void fetch(int index, int tried);
    void fetchNext(int index, int tried);
    // A cached clip that does not open or play: its file goes and its saved name is cleared, so it
    // is fetched afresh once the next remote configuration names it again.
    void discard(int index, const std::string& why);
    void playWhenPrepared();
    void cancelDownload();

    engine::VideoPlayer m_videoPlayer;
    bool waitingToPlay_ = false;
    int shown_ = -1;  // the house video on screen, -1 for none (or a clip started by path)
    std::uint64_t download_ = 0;
    // The menu-ad picture while there is no menu-ad page to hold it.
    RemotePicturePtr menuAdImage_;
    // Held from the overlay's opening to the clip's stop: the game waits under the video.
    FullScreenAd fullScreen_;
};

}  // namespace game
