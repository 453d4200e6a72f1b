#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Component;
class Image;
class Text;
}  // namespace engine

namespace game {

// The fish bar of the level-complete page: the completes toward the next fish, as a bar and a
// whole percentage. A full bar unlocks one more fish (saved) and restarts the count. Its sequences
// run on the controller that owns it.
class FishBar {
  public:
    explicit FishBar(engine::Component& owner);

    engine::Ref<engine::Image> fishProgressBar;
    engine::Ref<engine::Text> fishProgressTxt;
    // Completes per fish; 0 or less: no fish to make progress toward.
    float levelsTarget = 5;
    // Runs when a fish is unlocked: its panel comes up.
    std::function<void()> onUnlock;

    // A complete page opens: whether this complete unlocks a fish is read now.
    void open();
    // The bar's sequence: the fill before this complete at once, after 1 s it grows at 0.2 per
    // second to this complete's, and a full bar unlocks the fish.
    engine::Task fill();
    // The player moves on: a running fill stops at its end, and an owed fish is unlocked now.
    void settle();
    void stop() { ++run_; }
    // This page still owes the fish.
    bool unlockDue() const { return unlockDue_; }

    // A fill as the bar's text shows it: "80%", cut to a whole percentage.
    static std::string percent(float fill);

    static constexpr float kFillPerSecond = 0.2f;

  private:
    void show(float fill);
    // The fish, once per page that owes it.
    void unlock();

    engine::Component& owner_;
    bool unlockDue_ = false;
    int run_ = 0;
};

}  // namespace game
