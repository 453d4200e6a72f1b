#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "orchestration/RemotePicture.h"

namespace game {

// The menu house-ad page: the downloaded picture, shown menuAdDelay seconds after the orchestrator
// opens it, faded in over 1 s of unscaled time; its close button springs in 2.5 s later. A tap on the
// picture opens its store link and closes the page.
//
// The page's root (this object) is active from Open on, so the delay runs as its timer; the visible
// part is the child `Panel`, shown by the show step.
class MenuAdPageHandler : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kCloseDelaySeconds = 2.5f;
    static constexpr float kCloseGrowSeconds = 0.4f;

    static MenuAdPageHandler* instance() { return instance_; }

    engine::Ref<engine::Image> MenuAdImg;     // faded in
    engine::Ref<engine::Image> MenuAdImgNew;  // receives the downloaded picture
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> Panel;  // what the show step shows
    int OpenedMenuAdIndex = -1;

    void Open();
    void Close();
    void MenuAdClick();

    void setPicture(const RemotePicturePtr& picture);
    bool hasPicture() const { return picture_ != nullptr; }
    const RemotePicturePtr& picture() const { return picture_; }

  protected:
    void onCreate() override;
    void onDestroy() override;
    // Hidden some other way (the popup sweep of a page switch): closed all the same, so the
    // orchestrator does not go on thinking the page is open.
    void onDisable() override;

  private:
    static inline MenuAdPageHandler* instance_ = nullptr;

    void show();

    RemotePicturePtr picture_;
    bool open_ = false;
};

}  // namespace game
