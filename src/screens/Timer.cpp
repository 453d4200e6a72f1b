#include "screens/Timer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "state/Rounding.h"

namespace game {

namespace {
// The level controller counts its level starts; without one (a clock on its own) there is one.
int currentLevelRun() {
    return GameManager::instance() ? GameManager::instance()->levelRun() : 0;
}
}  // namespace

std::string Timer::ClockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

void Timer::onCreate() {
    timeSpend = 0;
    if (!_timerTxt) _timerTxt = gameObject().getComponent<engine::Text>();
}

void Timer::onEnable() {
    followLevel();
}

void Timer::onStart() {
    instance_ = this;
}

void Timer::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void Timer::followLevel() {
    const int run = currentLevelRun();
    if (run == levelRun_) return;
    levelRun_ = run;
    timeSpend = 0;
    StartTimer();
}

void Timer::StartTimer() {
    ts = totalseconds;
    countsDown_ = LevelPlayState::isBonusLevel;
    if (bonusLabel) bonusLabel->setActive(countsDown_);
    timerActive = true;
    ShowTime();
}

void Timer::StopTimer() {
    timerActive = false;
}

void Timer::onUpdate(float) {
    // A frame may pass without a fixed step; the clock still shows the new level's 00:00 at once.
    followLevel();
}

void Timer::onFixedUpdate(float step) {
    followLevel();
    // Play time only: not before the level's play starts, not while paused, not once it is over.
    if (!timerActive || LevelPlayState::isPause || !LevelPlayState::gameActive) return;
    timeSpend += step;
    ShowTime();
}

void Timer::ShowTime() {
    const int spent = roundHalfEven(timeSpend);
    _newTime = countsDown_ ? ts - spent : spent;
    if (_timerTxt) _timerTxt->text = ClockText(_newTime);
    if (countsDown_ && _newTime <= 0 && timerActive) timeUp();
}

void Timer::timeUp() {
    StopTimer();
    engine::logInfo(LogText::timerFinished);
    if (GameManager::instance()) GameManager::instance()->BonusLevelComplete();
}

}  // namespace game
