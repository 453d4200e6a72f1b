#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"
#include "screens/CommonUIActions.h"
#include "screens/UiElementSet.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The page component: animates the page's element sets in each time the page becomes active
// (slide from an edge, fade, grow), keeps the page's buttons locked until totalDelay has passed,
// and animates them out before the page is hidden.
class UIBase : public CommonUIActions {
  public:
    UIBase();
    ~UIBase() override;

    UiElementSet topElements;
    UiElementSet bottomElements;
    UiElementSet leftElements;
    UiElementSet rightElements;
    UiElementSet onlyFadeElements;
    // Endless pulse; only the elements are used.
    UiElementSet AnimElements;
    UiElementSet scaleElements;
    // Read by nothing.
    float startupScale = 1.0f;
    engine::Ease momentEaseIn = engine::Ease::OutBack;
    engine::Ease momentEaseOut = engine::Ease::OutBounce;
    // The top set slides and fades in only when this is set (it always slides out).
    bool needBtnOpenSound = true;
    // Seconds from activation until the buttons unlock. The sets' times are added to the content
    // value once, when the page is created.
    float totalDelay = 0;
    std::vector<engine::Ref<engine::Button>> buttons;
    // Kept for content; the fade-out starts at once.
    float outDelay = 0.1f;
    bool needTweenOut = true;
    // Page-wide: when false nothing fades in (fading out still happens).
    bool needFade = true;
    bool IsScaleAnim = false;

    void TweenInAllElements();
    void TweenOutAllElements();
    void ScaleAllElements();
    void FadeIn(engine::GameObject* gob, float delay, float _time);
    void FadeOut(engine::GameObject* gob, float delay, float _time);
    // Puts the slid-out elements back and hides the page.
    virtual void OnCompleteTween();
    void ScaleLoopObjects();
    void StopScaleLoopObjects();
    void ActiveButtons();
    void DeActiveButtons();

    // The page is tweening out and will hide itself.
    bool isHidePending() const { return hidePending_; }
    // Showing a page that is still leaving: the pending hide is cancelled and the page animates in
    // again from where its elements are. False when no hide was pending.
    bool CancelHide();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    enum class Side { Top, Bottom, Left, Right };
    engine::Vec2 offsetOf(Side side, const UiElementSet& set, const engine::GameObject& element) const;
    // Where the slide elements rest when shown. Taken from their positions whenever the page is
    // not in the middle of an animation, so an interrupted slide never leaves an element off.
    void captureRestPositions();
    engine::Vec2 restOf(const engine::GameObject& element) const;
    bool animating() const;
    void killOwnTweens();
    void slideIn(Side side, const UiElementSet& set);
    void slideOut(Side side, const UiElementSet& set);
    void track(engine::TweenHandle handle) { running_.push_back(handle); }

    std::unordered_map<std::uint64_t, engine::Vec2> rest_;
    std::vector<engine::TweenHandle> running_;
    bool hidePending_ = false;
};

}  // namespace game
