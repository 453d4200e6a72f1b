#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

// The overlay around the full-screen house video: a close ring that fills over kCloseSeconds and
// only then lets the close button work, and the video itself as a button to the game's store page.
// Hidden when created; the video controller opens it once the clip is prepared.
class GameAdController : public engine::Component {
  public:
    static constexpr float kCloseSeconds = 5.0f;

    static GameAdController* instance() { return instance_; }

    engine::Ref<engine::Image> CloseFillImg;
    engine::Ref<engine::Button> CloseBtn;
    int CurrentGameAdIndex = 0;  // index into GameAdsVideoLinkList / GameAdsLinkToList

    void Open();
    void Close();
    void GameAdClick();
    void FillCloseButton(float currentVal);

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline GameAdController* instance_ = nullptr;
};

}  // namespace game
