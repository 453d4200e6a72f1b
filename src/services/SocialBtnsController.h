#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The "follow us" panel: one button at a time, for the next of Facebook, YouTube, Twitter and
// Instagram (indices 0 to 3) the player has not used yet, taking turns from the saved
// "ScocialBtnType". With all four used the panel shows no button. Opens whenever its object
// becomes active.
//
// Commands for the buttons: "SocialBtns.FacebookBtnClick", "SocialBtns.YoutubeBtnClick",
// "SocialBtns.TwitterBtnClick", "SocialBtns.InstagramBtnClick".
class SocialBtnsController : public engine::Component {
  public:
    static constexpr int kNetworks = 4;

    engine::Ref<engine::GameObject> FacebookBtn;
    engine::Ref<engine::GameObject> YoutubeBtn;
    engine::Ref<engine::GameObject> TwitterBtn;
    engine::Ref<engine::GameObject> InstagramBtn;
    engine::Ref<engine::Text> FBCoinsTxt;
    engine::Ref<engine::Text> YoutubeCoinsTxt;
    engine::Ref<engine::Text> TwitterCoinsTxt;
    engine::Ref<engine::Text> InstagramCoinsTxt;
    int FBRewardCoins = 0;
    int YoutubeRewardCoins = 0;
    int TwitterRewardCoins = 0;
    int InstagramRewardCoins = 0;
    static SocialBtnsController* instance() { return instance_; }
    int BtnType = 0;
    int currentBtn = 0;
    bool IsFoundPossibility = false;

    void Open();
    void Close();
    void FacebookBtnClick();
    void YoutubeBtnClick();
    void TwitterBtnClick();
    void InstagramBtnClick();

    // Shows the next unused network's button; none when all four are used.
    void PickButton();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

  private:
    static inline SocialBtnsController* instance_ = nullptr;

    std::array<engine::GameObject*, kNetworks> buttons() const;
    void hideAll();
};

}  // namespace game
