#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/TimerStatics.h"

namespace engine {
class Text;
}

namespace game {

// The level clock of the in-level display, "MM:SS". Every level starts it again from zero (a new
// scene, or the next level started in place); it counts the seconds of play, one fixed step at a
// time, while play is active and not paused, so it stands still in a level's first second, during
// a pause and from the moment the level is won or lost. On a bonus level it counts down from
// totalseconds, shows bonusLabel, and at zero ends the bonus through the level controller.
class Timer : public engine::Component, public TimerStatics {
  public:
    // The clock of the loaded scene; null once it is destroyed.
    static Timer* instance() { return instance_; }

    // Clock display; when unset, the text on the same object.
    engine::Ref<engine::Text> _timerTxt;
    // What the display says of a bonus level; shown only while one is played.
    engine::Ref<engine::GameObject> bonusLabel;
    // Length of the bonus-level countdown, seconds.
    int totalseconds = 30;
    // Countdown length in whole seconds, set from totalseconds when the clock starts.
    int ts = 0;
    bool timerActive = false;
    // The value shown, whole seconds.
    int _newTime = 0;

    // ts back to totalseconds, the way of counting (down on a bonus level), then run. The seconds
    // spent so far are kept.
    void StartTimer();
    void StopTimer();
    // Writes the clock for the current timeSpend (rounded, halves to even) into the text; on a
    // bonus level the time left, and at none left stops the clock and ends the bonus.
    void ShowTime();
    // Whether the clock counts down (the level it started on is a bonus level).
    bool countsDown() const { return countsDown_; }

    // Whole seconds as minutes and seconds, two digits each ("01:30"). Only the minutes within the
    // hour are shown, as a time span's minutes part; below zero shows "00:00".
    static std::string ClockText(int seconds);

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFixedUpdate(float step) override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    static inline Timer* instance_ = nullptr;

    // A level started since the clock last looked (the level controller's run moved on): start
    // again from zero. Looked at when the display comes back, every frame and every step.
    void followLevel();
    void timeUp();

    int levelRun_ = -1;
    bool countsDown_ = false;
};

}  // namespace game
