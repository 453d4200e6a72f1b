// Failure with continue: the pre-fail panel, its countdown, continuing, and the fail page.
#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "levelplay/Orchestrator.h"
#include "screens/TimerStatics.h"
#include "screens/UIHandlerBase.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/Rounding.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {
using GM = LevelPlayState;

constexpr float kCountdownSeconds = 5;
constexpr float kRetryPageAfter = -2;
constexpr int kFailPage = 1;
constexpr int kChallengeContinues = 2;
// Seconds from the fail to its page, so the player sees what happened.
constexpr float kFailPageDelay = 0.3f;

// Text slots of the fail page.
constexpr std::size_t kLfScoreText = 4;
constexpr std::size_t kLfCoinsText = 5;
constexpr std::size_t kLfTimeText = 6;
}  // namespace

void UIHandlerBase::ShowFail(const std::string&) {
    Fail();
}

void UIHandlerBase::Fail() {
    engine::logInfo("Fail ", GM::Score, " totalContinues ", totalContinues);
    countFail();
    startTimer = true;
    timerVal = kCountdownSeconds;
    // A fresh countdown offers the continue again, even after an earlier one ran out.
    if (continueBtn) continueBtn->setInteractable(true);

    if (GM::_mode == GameMode::challenge) {
        if (totalContinues > kChallengeContinues) {
            // The fail page comes without the panel, so its countdown must not bring it a second time.
            cancelTimer();
            startCoroutine(retryPageRoutine(1.0f));
            return;
        }
        showPreFailPanel();
        return;
    }
    if (GM::alwaysResume) {
        ContinueGame();
        return;
    }
    engine::logInfo("totalFails : ", totalFails);
    // Every failure shows the offer: a failure that silently went on (every other one) would hide
    // from the player that the level was lost.
    showPreFailPanel();
}

void UIHandlerBase::countFail() {
    const int level = LevelProgress::currentLevel;
    if (failedLevel != level) {
        failedLevel = level;
        failsOfLevel = 0;
    }
    totalFails = ++failsOfLevel;
}

void UIHandlerBase::showPreFailPanel() {
    hideRccCanvas();
    ShowPage(preFailPage, kFailPageDelay);
    for (const auto& panel : TryAgainTypes)
        if (panel) panel->setActive(false);
    if (!TryAgainTypes.empty() && TryAgainTypes.front()) TryAgainTypes.front()->setActive(true);
}

// Turns off just the Canvas component of an object found by name; the object itself stays active.
// Does nothing if either is absent.
void UIHandlerBase::hideRccCanvas() {
    if (engine::GameObject* rcc = world().find("RCCCanvas"))
        if (auto* canvas = rcc->getComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void UIHandlerBase::onUpdate(float dt) {
    if (startTimer) tickCountdown(dt);
}

// One frame of the countdown. At timerVal 1.25 the images are a quarter full and the text reads 1;
// the clamp holds the text at 0 while the value runs down to -2.
void UIHandlerBase::tickCountdown(float dt) {
    timerVal -= dt;
    const float fill = timerVal / kCountdownSeconds;
    if (failtimer) failtimer->fillAmount = fill;
    if (failTimer2) failTimer2->fillAmount = fill;
    if (timerTxt) timerTxt->text = std::to_string(std::clamp(roundHalfEven(timerVal), 0, 10));
    if (timerVal <= 0 && continueBtn) continueBtn->setInteractable(false);
    if (timerVal <= kRetryPageAfter) {
        // Cleared before the routine starts, so the next frame does not tick again and start a
        // second fail page.
        startTimer = false;
        cancelInvoke("Fail");
        startCoroutine(retryPageRoutine(0));
    }
    // Exactly one of the two buttons is active, following alwaysResume as it is this frame.
    if (resumeBtn) resumeBtn->setActive(GM::alwaysResume);
    if (tapbtn) tapbtn->setActive(!GM::alwaysResume);
}

// Stops the countdown and refills it for the next failure. The page on screen is left alone.
void UIHandlerBase::cancelTimer() {
    startTimer = false;
    timerVal = kCountdownSeconds;
}

// Without an orchestrator there is no video to show, so the continue is granted directly.
void UIHandlerBase::VideoContinue() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) {
        ContinueGame();
        return;
    }
    // The video may end after this scene has gone, or report twice; continue once, while alive.
    engine::Ref<UIHandlerBase> self(this);
    // Shared by pointer, so that copies of the callback see the same flag.
    auto once = std::make_shared<bool>(false);
    orchestrator->ShowRewardVideoWithCallback([self, once](bool rewarded) {
        // The first report decides: if it comes without a reward, a rewarded report after it is
        // ignored.
        if (*once || !self) return;
        *once = true;
        if (rewarded) self->ContinueGame();
    });
}

// The countdown stops first, so it cannot bring up the fail page once play has resumed. The
// continue is counted for the challenge limit that Fail checks, then entry 0 is shown and the
// player returns to the save point.
void UIHandlerBase::ContinueGame() {
    engine::logInfo("Continue Game ");
    cancelTimer();
    ++totalContinues;
    UIHandlerBase* screens = Instance ? Instance : this;
    screens->ShowPage(0);
    if (GameManager::Instance) GameManager::Instance->ResetPlayerToSavePoint();
}

void UIHandlerBase::ShowRetryPage(float val) {
    startCoroutine(retryPageRoutine(val));
}

void UIHandlerBase::FailWithoutContinue(float delay) {
    countFail();
    cancelTimer();
    ShowRetryPage(delay);
}

engine::Task UIHandlerBase::retryPageRoutine(float val) {
    const int level = LevelProgress::currentLevel;
    engine::logInfo("totalFails ", totalFails);
    if (skipLevel) skipLevel->setActive(totalFails >= 3 && level >= 2);
    if (val > 0) co_await engine::wait::seconds(val);
    engine::logInfo("ShowRetryPage ");
    ShowPage(kFailPage);
    ShowFailScores();
    hideRccCanvas();
    if (Orchestrator* orchestrator = Orchestrator::instance())
        orchestrator->RunActions(PageType::LFPage, LevelProgress::currentLevel + 1,
                                 Prefs::get(SavedKeys::bestScore));
}

// Settles score, coins and best score at once, while the counters are only display and run on
// afterwards.
void UIHandlerBase::ShowFailScores() {
    const int spent = TimerStatics::TimeSpent();
    engine::logInfo("Show Scores", spent);
    // Doubled on every fail page; held at the largest whole number rather than wrapping round.
    constexpr int kMax = std::numeric_limits<int>::max();
    GM::Score = GM::Score > kMax / 2 ? kMax : GM::Score * 2;
    // Half of the doubled score is the score before doubling: 40 becomes 80 and pays 40 coins.
    GM::coinsCollected = GM::Score / 2;
    if (!textfields.empty()) {
        auto slot = [this](std::size_t i) {
            return i < textfields.size() ? textfields[i] : engine::Ref<engine::Text>();
        };
        // A missing slot yields an empty Ref, which counterRoutine accepts and skips when writing.
        startCoroutine(counterRoutine(slot(kLfScoreText), GM::Score, 2.0f, 0.5f, ""));
        startCoroutine(counterRoutine(slot(kLfCoinsText), GM::coinsCollected, 2.0f, 0.5f, ""));
        startCoroutine(counterRoutine(slot(kLfTimeText), spent, 2.0f, 0.5f, " Sec"));
    }
    StoreManager::AddCoins(GM::coinsCollected, 0);
    if (GM::Score > Prefs::get(SavedKeys::bestScore)) Prefs::set(SavedKeys::bestScore, GM::Score);
}

}  // namespace game
