#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/TimerStatics.h"

namespace engine {
class Text;
}

namespace game {

// The level clock of the in-level display, "MM:SS". Counts the seconds spent up on a normal level
// and down from totalseconds on a bonus level, one fixed step at a time, and holds while the
// level is paused. The seconds live in the static timeSpend, which restarts only when a clock is
// created (the level scene loads), so levels played in place keep adding to it.
class Timer : public engine::Component, public TimerStatics {
  public:
    // The clock of the loaded scene; null once it is destroyed.
    static inline Timer* Instance = nullptr;

    // Clock display; when unset, the text on the same object.
    engine::Ref<engine::Text> _timerTxt;
    // Length of the bonus-level countdown, seconds.
    int totalseconds = 30;
    // Countdown length in whole seconds, set from totalseconds when the clock starts.
    int ts = 0;
    bool timerActive = false;
    // The value shown, whole seconds.
    int _newTime = 0;

    // ts back to totalseconds, then run.
    void StartTimer();
    void StopTimer();
    // Writes the clock for the current timeSpend (rounded, halves to even) into the text; on a
    // bonus level the time left, and stops the clock when none is left.
    void ShowTime();

    // Whole seconds as minutes and seconds, two digits each ("01:30"). Only the minutes within the
    // hour are shown, as a time span's minutes part; below zero shows "00:00".
    static std::string ClockText(int seconds);

  protected:
    void onCreate() override;
    void onStart() override;
    void onFixedUpdate(float step) override;
    void onDestroy() override;
};

}  // namespace game
