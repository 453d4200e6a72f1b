#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/video/VideoPlayer.h"

namespace game {

// The small looping house-video tile: at every activation the next ready small video in turn
// ("MiniGameAdIndex", saved), drawn to fit its rect; a tap opens that game's store link. It hides
// itself when no small video is ready or the turn's file is missing or does not play. It stands
// still while a full-screen ad is up.
class MiniVideoAdController : public engine::Graphic {
  public:
    static MiniVideoAdController* instance() { return instance_; }

    int MiniGameAdIndexToShow = 0;

    void Advertisementgamesbuttonclicked();
    const engine::VideoPlayer& player() const { return m_videoPlayer; }
    // Which small video (index into MiniGameAdsLinkToList) this activation shows; -1 before one.
    int shownVideo() const { return shown_; }

    void draw(engine::UiDrawContext& context, const engine::UiFrame& frame) override;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate(float dt) override;
    void onDisable() override;
    void onDestroy() override;

  private:
    static inline MiniVideoAdController* instance_ = nullptr;

    void hide();

    engine::VideoPlayer m_videoPlayer;
    int shown_ = -1;
    engine::Button::ListenerId listener_ = 0;
    engine::Ref<engine::Button> button_;
};

}  // namespace game
