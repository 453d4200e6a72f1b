#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PageSwitcher;

// A lost level: the pre-fail panel with its continue countdown, the way back into the level (a
// rewarded video, or at once), and the fail page with its counters, the skip-button rule and its
// report. Its sequences run on the controller that owns it.
class FailContinueSequence {
  public:
    // `texts` are the controller's result texts: [4]-[6] score, coins and seconds of the fail page.
    FailContinueSequence(engine::Component& owner, PageSwitcher& pages,
                         const std::vector<engine::Ref<engine::Text>>& texts);

    // The countdown's two rings and its seconds.
    engine::Ref<engine::Image> failtimer;
    engine::Ref<engine::Image> failTimer2;
    engine::Ref<engine::Text> timerTxt;
    // Shown during the countdown: tapbtn, or resumeBtn when every failure continues.
    engine::Ref<engine::GameObject> tapbtn;
    engine::Ref<engine::GameObject> resumeBtn;
    // The fail page's skip, offered from the third failure of a level.
    engine::Ref<engine::GameObject> skipLevel;
    // Variants of the panel; the first is shown.
    std::vector<engine::Ref<engine::GameObject>> TryAgainTypes;
    engine::Ref<engine::Button> continueBtn;
    // Seconds left on the countdown, which runs while startTimer is set.
    float timerVal = kCountdownSeconds;
    bool startTimer = false;
    // Continues since page 0 last showed; failures of the level played.
    int totalContinues = 0;
    int totalFails = 0;
    // Page entry of the pre-fail panel. The level scene keeps it apart from the fish collection.
    int preFailPage = 3;

    // The panel with its countdown (classic mode), or a continue at once with alwaysResume; in
    // challenge mode the fail page after 1 s once more than two continues were used.
    void Fail();
    // A failure with nothing to continue: counted, then the fail page after `delay`.
    void FailWithoutContinue(float delay);
    // The countdown, one frame of `dt` seconds; called every frame.
    void update(float dt);
    void cancelTimer();
    // Continues after a watched rewarded video; at once without the orchestrator.
    void VideoContinue();
    void ContinueGame();
    // The fail page after `delay` seconds, with its counters, the skip-button rule and its report.
    void ShowRetryPage(float delay);
    // Doubles the score, credits half of it and counts both up on the fail page.
    void ShowFailScores();

    static constexpr float kCountdownSeconds = 5;

  private:
    engine::Task retryPageRoutine(float delay);
    void showPreFailPanel();
    // One more failure of the level played (failures add up over its retries).
    void countFail();
    void tickCountdown(float dt);
    void hideRccCanvas();

    engine::Component& owner_;
    PageSwitcher& pages_;
    const std::vector<engine::Ref<engine::Text>>& texts_;
};

}  // namespace game
