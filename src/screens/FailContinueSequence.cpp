/*
 * Runs what follows a lost level: an offer to continue with a countdown, then the fail page with
 * its scores. Fail() counts the failure and starts the countdown, which update() advances each
 * frame. ContinueGame() cancels it and returns the player to the save point, while running out
 * starts retryPageRoutine(). That coroutine shows the page and pays out through ShowFailScores(),
 * so each failure should lead to it once; startTimer is the flag that keeps the countdown from
 * bringing it again.
 */
#include "screens/FailContinueSequence.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Component.h"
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
#include "screens/PageSwitcher.h"
#include "screens/ResultCounter.h"
#include "screens/ScreenPages.h"
#include "screens/TimerStatics.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/Rounding.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {
using GM = LevelPlayState;

// The countdown runs on below zero: the continue button goes dead at 0, and the fail page follows
// 2 s later.
constexpr float kRetryPageAfter = -2;
// Compared with >, so the panel is offered at 0, 1 and 2 continues; a fail after the third goes
// straight to the fail page.
constexpr int kChallengeContinues = 2;
// Seconds from the fail to its page, so the player sees what happened.
constexpr float kFailPageDelay = 0.3f;
constexpr float kChallengeFailPageDelay = 1.0f;
// From this failure of a level on (and from level 2), the fail page offers the skip.
constexpr int kFailsBeforeSkip = 3;
constexpr int kFirstSkippableLevel = 2;

// Text slots of the fail page.
constexpr std::size_t kScoreText = 4;
constexpr std::size_t kCoinsText = 5;
constexpr std::size_t kTimeText = 6;
}  // namespace

FailContinueSequence::FailContinueSequence(engine::Component& owner, PageSwitcher& pages,
                                           const std::vector<engine::Ref<engine::Text>>& texts)
    : owner_(owner), pages_(pages), texts_(texts) {}

void FailContinueSequence::Fail() {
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
            owner_.startCoroutine(retryPageRoutine(kChallengeFailPageDelay));
            return;
        }
        showPreFailPanel();
        return;
    }
    // The countdown started above does no harm here, because ContinueGame() cancels it before the
    // next tick.
    if (GM::alwaysResume) {
        ContinueGame();
        return;
    }
    engine::logInfo(LogText::totalFailsOfLevel, totalFails);
    // Every failure shows the offer: a failure that silently went on (every other one) would hide
    // from the player that the level was lost.
    showPreFailPanel();
}

// Counts failures in a row on one level. The count sits in ScreenState, outside this object, and
// restarts on a change of level: two fails on level 5, then one on level 6, give 1, and a return
// to level 5 gives 1 again.
void FailContinueSequence::countFail() {
    const int level = LevelProgress::currentLevel;
    int& failedLevel = ScreenState::failedLevel;
    int& failsOfLevel = ScreenState::failsOfLevel;
    if (failedLevel != level) {
        failedLevel = level;
        failsOfLevel = 0;
    }
    totalFails = ++failsOfLevel;
}

void FailContinueSequence::showPreFailPanel() {
    hideRccCanvas();
    pages_.show(preFailPage, kFailPageDelay);
    for (const auto& panel : TryAgainTypes)
        if (panel) panel->setActive(false);
    // Only the first panel is shown; the loop above hides the rest, whichever was left active.
    if (!TryAgainTypes.empty() && TryAgainTypes.front()) TryAgainTypes.front()->setActive(true);
}

void FailContinueSequence::hideRccCanvas() {
    // Looked up by name on each call, and a scene without it is left alone. Only the canvas
    // component is disabled, so the object stays active.
    if (engine::GameObject* rcc = owner_.world().find("RCCCanvas"))
        if (auto* canvas = rcc->getComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void FailContinueSequence::update(float dt) {
    if (startTimer) tickCountdown(dt);
}

void FailContinueSequence::tickCountdown(float dt) {
    timerVal -= dt;
    const float fill = timerVal / kCountdownSeconds;
    if (failtimer) failtimer->fillAmount = fill;
    if (failTimer2) failTimer2->fillAmount = fill;
    // The clamp keeps the text at 0 while timerVal runs on to -2.
    if (timerTxt) timerTxt->text = std::to_string(std::clamp(roundHalfEven(timerVal), 0, 10));
    if (timerVal <= 0 && continueBtn) continueBtn->setInteractable(false);
    if (timerVal <= kRetryPageAfter) {
        // Cleared before the coroutine starts, or the next frame would start a second one and pay
        // the coins again.
        startTimer = false;
        owner_.cancelInvoke("Fail");
        owner_.startCoroutine(retryPageRoutine(0));
    }
    if (resumeBtn) resumeBtn->setActive(GM::alwaysResume);
    if (tapbtn) tapbtn->setActive(!GM::alwaysResume);
}

void FailContinueSequence::cancelTimer() {
    startTimer = false;
    timerVal = kCountdownSeconds;
}

void FailContinueSequence::VideoContinue() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) {
        ContinueGame();
        return;
    }
    // The video may end after this scene has gone, or report twice; continue once, while alive.
    engine::Ref<engine::Component> alive(&owner_);
    // Shared between copies of the callback, so a second report is seen whichever copy runs. A
    // first report without a reward uses it up too.
    auto once = std::make_shared<bool>(false);
    // The raw this is touched only after alive is checked, which relies on this object living as
    // long as its owner.
    orchestrator->ShowRewardVideoWithCallback([this, alive, once](bool rewarded) {
        if (*once || !alive) return;
        *once = true;
        if (rewarded) ContinueGame();
    });
}

void FailContinueSequence::ContinueGame() {
    engine::logInfo(LogText::continueGame);
    cancelTimer();
    ++totalContinues;
    pages_.show(ScreenPages::kMenuPage);
    if (GameManager::instance()) GameManager::instance()->ResetPlayerToSavePoint();
}

void FailContinueSequence::ShowRetryPage(float delay) {
    owner_.startCoroutine(retryPageRoutine(delay));
}

// For a loss with no offer: the failure still counts towards the skip, and a running countdown is
// cancelled so that it cannot bring the page a second time.
void FailContinueSequence::FailWithoutContinue(float delay) {
    countFail();
    cancelTimer();
    ShowRetryPage(delay);
}

engine::Task FailContinueSequence::retryPageRoutine(float delay) {
    const int level = LevelProgress::currentLevel;
    engine::logInfo("totalFails ", totalFails);
    // Set before the wait, so the button is right when the page appears. A third fail on level 2
    // shows it; a third fail on level 1 does not.
    if (skipLevel) skipLevel->setActive(totalFails >= kFailsBeforeSkip && level >= kFirstSkippableLevel);
    if (delay > 0) co_await engine::wait::seconds(delay);
    engine::logInfo("ShowRetryPage ");
    pages_.show(ScreenPages::kFailPage);
    // Has to run before RunActions below, which passes on the best score this call may have just
    // raised.
    ShowFailScores();
    hideRccCanvas();
    if (Orchestrator* orchestrator = Orchestrator::instance())
        orchestrator->RunActions(PageType::LFPage, LevelProgress::currentLevel + 1,
                                 Prefs::get(SavedKeys::bestScore));
}

void FailContinueSequence::ShowFailScores() {
    const int spent = TimerStatics::TimeSpent();
    engine::logInfo(LogText::showScores, spent);
    // Doubled on every fail page; held at the largest whole number rather than wrapping round.
    constexpr int kMax = std::numeric_limits<int>::max();
    // A score of 150 becomes 300 and pays 150 coins. The test is made before doubling, since
    // signed overflow is undefined: anything above 1073741823 becomes the maximum.
    GM::Score = GM::Score > kMax / 2 ? kMax : GM::Score * 2;
    GM::coinsCollected = GM::Score / 2;
    if (!texts_.empty()) {
        const engine::Clock& clock = owner_.engine().clock();
        owner_.startCoroutine(countUp(clock, resultText(texts_, kScoreText), GM::Score, 2.0f, 0.5f, ""));
        owner_.startCoroutine(
            countUp(clock, resultText(texts_, kCoinsText), GM::coinsCollected, 2.0f, 0.5f, "", true));
        owner_.startCoroutine(
            countUp(clock, resultText(texts_, kTimeText), spent, 2.0f, 0.5f, kSecondsSuffix));
    }
    // Outside the text check, so coins and best score are kept even when the page has no texts.
    // The best score is compared with the doubled score.
    StoreManager::AddCoins(GM::coinsCollected, 0);
    if (GM::Score > Prefs::get(SavedKeys::bestScore)) Prefs::set(SavedKeys::bestScore, GM::Score);
}

}  // namespace game
