/*
 * Adds fixed steps to the shared seconds count and rewrites the clock text after each one.
 * Starting the clock reloads the countdown length but leaves the count alone; pausing or stopping
 * just skips the adding.
 */
#include "screens/Timer.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "state/GameManagerStatics.h"
#include "state/Rounding.h"

namespace game {

std::string Timer::ClockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

void Timer::onCreate() {
    timeSpend = 0;
}

void Timer::onStart() {
    Instance = this;
    if (!_timerTxt) _timerTxt = gameObject().getComponent<engine::Text>();
    StartTimer();
}

void Timer::onDestroy() {
    // A newer clock may already have taken over Instance, so only the current one clears it.
    if (Instance == this) Instance = nullptr;
}

void Timer::StartTimer() {
    ts = totalseconds;
    timerActive = true;
    ShowTime();
}

void Timer::StopTimer() {
    timerActive = false;
}

void Timer::onFixedUpdate(float step) {
    if (!timerActive || GameManagerStatics::isPause) return;
    timeSpend += step;
    ShowTime();
}

void Timer::ShowTime() {
    const int spent = roundHalfEven(timeSpend);
    // With ts at 30 and 12.5 seconds spent, the half rounds to 12 and a bonus level shows 18.
    _newTime = GameManagerStatics::isBonusLevel ? ts - spent : spent;
    if (_timerTxt) _timerTxt->text = ClockText(_newTime);
    if (GameManagerStatics::isBonusLevel && _newTime <= 0 && timerActive) {
        StopTimer();
        engine::logInfo("timer Finished successfully..");
    }
}

}  // namespace game
