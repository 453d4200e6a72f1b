#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "state/LevelProgress.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The level map: a horizontal strip of level buttons, open up to the highest level reached and
// locked beyond, scrolled so the newest open level is in view. A drag on the panel scrolls the strip
// (with a short glide after release, stopping at the first and last level). Which level is played is the
// saved progress's business, not the map's. Its buttons' commands ("AdClick(i)", "PlayLevel") are registered
// by the scene's UiHandler, which lives while the map's page is still hidden.
class LevelSelectionHandler : public engine::Component, public LevelProgress {
  public:
    LevelSelectionHandler();
    ~LevelSelectionHandler() override;

    // The map of the loaded scene; null once it is destroyed.
    static LevelSelectionHandler* instance() { return instance_; }

    // Not used.
    engine::Ref<engine::Text> timerTxt, detailsTxt, ingameDetail, detailTitle;
    // Entry i is level i + 1. Each has the children "lock", "select" and "names" (holding "lName").
    std::vector<engine::Ref<engine::Button>> lvlButtons;
    // Not used.
    engine::Ref<engine::GameObject> levelsPanel;
    // The strip holding the buttons; only its x moves.
    engine::Ref<engine::RectTransform> levelSlider;
    // House-ad store links for AdClick; the link settings replace them at creation when they list any.
    std::vector<std::string> adLinks;

    // Levels 1 .. unlockedLevels open and tappable, the rest locked.
    void RefreshVisualButtons();
    // The strip to x = kSliderOrigin - kLevelStep * unlockedLevels, y kept.
    void SetSlider();
    void AdClick(int _index);
    // An open level button: into the level scene, which plays the level the saved progress names.
    // Into the level scene on page 0 with that level (0: the newest reached).
    void PlayLevel(int level = 0);

    static constexpr float kSliderOrigin = 3244;
    static constexpr float kLevelStep = 384;
    static constexpr double kSliderDelay = 1.0;
    // A press on the panel that moves further than this (canvas pixels) scrolls instead of tapping.
    static constexpr float kTapSlop = 24;
    // How fast a released strip's glide dies away (per second).
    static constexpr float kGlideFriction = 6;
    // A tapped locked level shakes sideways: this far (strip units), this long (seconds).
    static constexpr float kShakeAmplitude = 18;
    static constexpr float kShakeSeconds = 0.35f;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    // The strip to x, kept between the first and the last level centred; true when x was inside.
    bool moveSliderTo(float x);
    // Canvas pixels per strip unit (the canvas may be scaled).
    float pixelsPerUnit() const;
    // The locked button at a canvas pixel starts its shake; open ones take the tap themselves.
    void shakeLockedAt(engine::Vec2 canvasPx);
    void updateShake(float dt);

    bool dragging_ = false;
    bool scrolled_ = false;  // this press moved past the tap slop
    float lastPointerX_ = 0;
    float movedPixels_ = 0;
    float glideVelocity_ = 0;  // strip units per second
    engine::Ref<engine::RectTransform> shaking_;
    engine::Vec2 shakeRest_;
    float shakeTime_ = 0;
    static inline LevelSelectionHandler* instance_ = nullptr;
};

}  // namespace game
