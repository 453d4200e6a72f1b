#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Component;
class GameObject;
class Image;
}  // namespace engine

namespace game {

// The boss row of the level-complete page: how far the run is into its boss cycle (4 levels,
// then 7), as lit dots and a bar that grows from the fill the last level left. The complete that
// ends a cycle empties the bar, lights the row and makes the next level a boss level. Its
// sequences run on the controller that owns it.
class BossRow {
  public:
    explicit BossRow(engine::Component& owner);

    // The row of the cycle of 4 and its dots, the row of the cycle of 7 and its dots. Each dot's
    // children "Green" and "Tick" are its lit state.
    engine::Ref<engine::GameObject> bossSet1;
    engine::Ref<engine::GameObject> bossSet2;
    std::vector<engine::Ref<engine::GameObject>> bossProgressDots;
    std::vector<engine::Ref<engine::GameObject>> bossProgressDots2;
    engine::Ref<engine::Image> bossProgressBar;
    // The highlight of a cycle's end.
    engine::Ref<engine::Image> bossEffectImg;
    // Runs when a cycle ends: the next level is a boss level.
    std::function<void()> onCycleEnd;

    // A complete page opens: whether this complete ends the cycle is read now.
    void open();
    // The row's sequence: the dots after 1 s, then the bar grows at 0.2 of a full bar per second
    // to its place in the cycle; at the cycle's end the end follows.
    engine::Task fill();
    // The player moves on: a running fill stops, and the row shows where it ends (the cycle's end
    // when it is owed).
    void settle();
    // Stops a running fill where it is.
    void stop() { ++run_; }
    // This page still owes the end of the cycle.
    bool cycleDue() const { return cycleDue_; }

    static constexpr float kFillPerSecond = 0.2f;

  private:
    void showDots(int cycle, int dots);
    // The cycle's end, once per page that owes it.
    void endCycle();
    std::vector<engine::Ref<engine::GameObject>>* rowOf(int cycle);

    engine::Component& owner_;
    bool cycleDue_ = false;
    int run_ = 0;
};

}  // namespace game
