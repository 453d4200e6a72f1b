/*
 * Runs the scrolling strip of level buttons. The saved unlock count decides which buttons are
 * open, and it is read again each time the component is enabled. onUpdate turns one press into
 * either a drag followed by a glide, or a tap that shakes a locked button. Drag and glide both
 * move the strip through moveSliderTo, which holds it between its ends, while the shake has its
 * own state and keeps running during either. PlayLevel leaves its choice in static state for the
 * scene it loads.
 */
#include "screens/LevelSelectionHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/LinkSettings.h"
#include "services/Links.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"

namespace game {

namespace {

// A button without that child is left as it is.
void setChildActive(engine::GameObject& button, std::string_view child, bool on) {
    if (engine::GameObject* c = button.findChild(child)) c->setActive(on);
}

}  // namespace

LevelSelectionHandler::LevelSelectionHandler() = default;
LevelSelectionHandler::~LevelSelectionHandler() = default;

void LevelSelectionHandler::onCreate() {
    instance_ = this;
    // An empty settings list keeps the links already held in adLinks.
    if (const auto& links = LinkSettings::get().houseAdLinks; !links.empty()) adLinks = links;
}

// The count goes into LevelProgress's static field, which LevelFlow reads and raises too.
void LevelSelectionHandler::onEnable() {
    // Each time the map shows, before its first frame: a locked button must never take a tap.
    unlockedLevels = Prefs::get(SavedKeys::challengesDone);
    RefreshVisualButtons();
}

void LevelSelectionHandler::onStart() {
    unlockedLevels = Prefs::get(SavedKeys::challengesDone);
    engine::logInfo("unlockedLevels ", unlockedLevels);
    for (int i = 0; i < int(lvlButtons.size()); ++i) {
        engine::Button* button = lvlButtons[std::size_t(i)].get();
        if (!button) continue;
        engine::GameObject* names = button->gameObject().findChild("names");
        // Either lookup may come back null; that button is then logged by its level number and the
        // loop carries on.
        engine::GameObject* label = names ? names->findChild("lName") : nullptr;
        if (auto* text = label ? label->getComponent<engine::Text>() : nullptr)
            text->text = "Level " + std::to_string(i + 1);
        else
            engine::logError("LevelSelectionHandler: button ", i + 1, " has no names/lName text");
    }
    RefreshVisualButtons();
    invoke("SetSlider", kSliderDelay, [this] { SetSlider(); });
}

void LevelSelectionHandler::onUpdate(float dt) {
    auto* input = engine().system<engine::Input>();
    auto* panel = levelsPanel ? levelsPanel->getComponent<engine::RectTransform>() : nullptr;
    if (!input || !levelSlider || !panel) return;
    if (input->pointerWentDown()) {
        dragging_ = panel->canvasBounds().contains(input->pressPosition());
        scrolled_ = false;
        movedPixels_ = 0;
        lastPointerX_ = input->pressPosition().x;
        // Touching the strip stops a running glide under the finger; a press outside the panel
        // lets it run on.
        if (dragging_) glideVelocity_ = 0;
    }
    if (dragging_ && (input->pointerHeld() || input->pointerReleased())) {
        const float x = input->pointerReleased() ? input->releasePosition().x : input->pointerPosition().x;
        const float dx = x - lastPointerX_;
        lastPointerX_ = x;
        // Distances add up without sign, so 13 pixels left and 13 back make 26 and already count
        // as a scroll.
        movedPixels_ += std::abs(dx);
        if (!scrolled_ && movedPixels_ > kTapSlop) {
            scrolled_ = true;
            // The button under the finger must not take the release as a tap.
            if (auto* ui = engine::UiSystem::of(engine())) ui->cancelPress();
        }
        if (scrolled_) {
            const float units = dx / pixelsPerUnit();
            // Only this frame's movement is applied: the travel used up before passing the slop is
            // not caught up, so the strip doesn't jump.
            moveSliderTo(levelSlider->anchoredPosition().x + units);
            // The lift reports where the last move was; it says nothing about the speed.
            if (dt > 0 && !input->pointerReleased())
                glideVelocity_ = 0.5f * glideVelocity_ + 0.5f * units / dt;
        }
        if (input->pointerReleased() || input->pointerCancelled()) {
            dragging_ = false;
            if (!scrolled_) {
                glideVelocity_ = 0;
                if (!input->pointerCancelled()) shakeLockedAt(input->releasePosition());
            }
        }
        updateShake(dt);
        return;
    }
    // Also ends a drag whose pointer is neither held nor released any more.
    dragging_ = false;
    updateShake(dt);
    if (glideVelocity_ == 0 || dt <= 0) return;
    // Hitting either end stops the glide at once.
    if (!moveSliderTo(levelSlider->anchoredPosition().x + glideVelocity_ * dt)) glideVelocity_ = 0;
    // Exponential decay gives much the same glide at any frame rate: 1200 units per second carries
    // the strip roughly 200 units and drops below the cut-off of 20 after about 0.7 seconds.
    glideVelocity_ *= std::exp(-kGlideFriction * dt);
    if (std::abs(glideVelocity_) < 20) glideVelocity_ = 0;
}

bool LevelSelectionHandler::moveSliderTo(float x) {
    // At least one level, because std::clamp needs its lower bound not above the upper. Ten
    // buttons give a range from -596 to 2860.
    const int levels = std::max(1, int(lvlButtons.size()));
    const float lowest = kSliderOrigin - kLevelStep * float(levels);
    const float highest = kSliderOrigin - kLevelStep;
    const float kept = std::clamp(x, lowest, highest);
    levelSlider->setAnchoredPosition({kept, levelSlider->anchoredPosition().y});
    return kept == x;
}

void LevelSelectionHandler::shakeLockedAt(engine::Vec2 canvasPx) {
    for (const auto& ref : lvlButtons) {
        engine::Button* button = ref.get();
        if (!button || button->interactable() || !button->gameObject().activeInHierarchy()) continue;
        auto* rect = button->gameObject().getComponent<engine::RectTransform>();
        if (!rect || !rect->canvasBounds().contains(canvasPx)) continue;
        // A second tap on the button already shaking only restarts the time. Its current position
        // includes the swing, so storing that as the rest position would leave the button
        // displaced.
        if (rect != shaking_.get()) {
            if (auto* old = shaking_.get()) old->setAnchoredPosition(shakeRest_);
            shaking_.reset(rect);
            shakeRest_ = rect->anchoredPosition();
        }
        shakeTime_ = 0;
        return;
    }
}

void LevelSelectionHandler::updateShake(float dt) {
    engine::RectTransform* rect = shaking_.get();
    if (!rect) return;
    shakeTime_ += std::max(dt, 0.0f);
    if (shakeTime_ >= kShakeSeconds) {
        // Ends exactly on the stored position, so repeated shakes add no drift.
        rect->setAnchoredPosition(shakeRest_);
        shaking_.reset();
        return;
    }
    // Three swings, dying away, so it reads as "no" rather than a wobble.
    const float t = shakeTime_ / kShakeSeconds;
    // A twelfth of the way through, the sine is 1 and the offset is 18 * 11/12 = 16.5 units.
    const float offset = kShakeAmplitude * (1 - t) * std::sin(6.2831853f * 3 * t);
    rect->setAnchoredPosition({shakeRest_.x + offset, shakeRest_.y});
}

// A panel 1000 units wide drawn over 500 pixels gives 0.5, so a 10 pixel drag moves the strip 20
// units. levelsPanel must be set and have a RectTransform; onUpdate checks both before calling.
float LevelSelectionHandler::pixelsPerUnit() const {
    auto* panel = levelsPanel->getComponent<engine::RectTransform>();
    const float units = panel->rect().width;
    const float pixels = panel->canvasBounds().width;
    return units > 0 && pixels > 0 ? pixels / units : 1.0f;
}

void LevelSelectionHandler::onDestroy() {
    // Another map may have registered itself already; its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

void LevelSelectionHandler::RefreshVisualButtons() {
    for (int i = 0; i < int(lvlButtons.size()); ++i) {
        engine::Button* button = lvlButtons[std::size_t(i)].get();
        if (!button) continue;
        // Levels above the highest reached are locked.
        const bool open = i < unlockedLevels;
        // With a count of 3, indices 0 to 2 are open, which are levels 1 to 3.
        button->setInteractable(open);
        setChildActive(button->gameObject(), "lock", !open);
        setChildActive(button->gameObject(), "select", open);
    }
}

void LevelSelectionHandler::SetSlider() {
    if (!levelSlider) return;
    const engine::Vec2 at = levelSlider->anchoredPosition();
    // Three open levels put the strip at 3244 - 3 * 384 = 2092.
    levelSlider->setAnchoredPosition({kSliderOrigin - kLevelStep * float(unlockedLevels), at.y});
}

void LevelSelectionHandler::AdClick(int _index) {
    // The negative test comes first, before the index is cast to an unsigned type.
    if (_index < 0 || _index >= int(adLinks.size()) || adLinks[std::size_t(_index)].empty()) {
        engine::logError("AdClick: no house-ad link ", _index, " (", adLinks.size(), " links)");
        return;
    }
    Links::open(adLinks[std::size_t(_index)]);
}

void LevelSelectionHandler::PlayLevel(int level) {
    auto* scenes = engine().system<engine::SceneManager>();
    if (!scenes) {
        engine::logError("PlayLevel: no scene manager");
        return;
    }
    // The level scene plays the chosen level when it is open, else the newest one.
    LevelProgress::chosenLevel = level;
    // A pause sets the time scale to 0, and the level must not start frozen.
    engine().clock().setTimeScale(1);
    ScreenState::StartPageIndex = 0;
    scenes->loadScene(ScreenState::GameSceneName);
}

}  // namespace game
