/*
 * Grows the bar from the fill before this complete to the fill after it, and hands out the fish
 * when it is full. The page calls open() first, which decides whether a fish is owed; after that
 * either fill() reaches the end by itself or settle() jumps there. Both finish in unlock(), whose
 * flag lets only one of them pay. The run number ends a suspended fill() once stop(), open(),
 * settle() or a newer fill() has raised it.
 */
#include "screens/FishBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"

namespace game {

namespace {
using GM = LevelPlayState;
}

FishBar::FishBar(engine::Component& owner) : owner_(owner) {}

std::string FishBar::percent(float fill) {
    // The small addition keeps float error from costing a percent: 59.99999 reads 60%, while 59.9
    // is still cut to 59%.
    return std::to_string(int(std::trunc(fill * 100 + 1e-4f))) + "%";
}

void FishBar::open() {
    stop();
    unlockDue_ = levelsTarget > 0 && float(GM::completesCount) >= levelsTarget;
}

engine::Task FishBar::fill() {
    const int run = ++run_;
    const int c = GM::completesCount;
    engine::logDesign(LogText::totalCompletes, c);
    if (levelsTarget <= 0) co_return;  // no unlock to make progress toward
    // A count above its target (an earlier bar cut short by a scene load) is a full bar.
    const float target = std::min(1.0f, float(c) / levelsTarget);
    // With a target of 5 and 3 completes, the bar starts at 0.4 and grows to 0.6 in about a
    // second. The clamp keeps a count of 0 from starting below empty.
    float shown = std::clamp(float(c - 1) / levelsTarget, 0.0f, 1.0f);
    show(shown);
    co_await engine::wait::seconds(1.0);

    while (run == run_ && shown < target) {
        co_await engine::wait::nextFrame();
        shown = std::min(1.0f, shown + kFillPerSecond * owner_.engine().clock().deltaTime());
        show(std::min(shown, target));
    }
    // A stopped fill neither draws nor unlocks; whoever stopped it takes over the bar.
    if (run != run_) co_return;
    // Rests exactly on the count reached, not on the last frame's overshoot.
    show(target);
    if (target >= 1.0f) unlock();
}

void FishBar::show(float fill) {
    if (fishProgressBar) fishProgressBar->fillAmount = fill;
    if (fishProgressTxt) fishProgressTxt->text = percent(fill);
}

void FishBar::unlock() {
    if (!unlockDue_) return;
    // Cleared before the callback, so a call to unlock() from inside it cannot add a second fish.
    unlockDue_ = false;
    Prefs::set(SavedKeys::fishesAvail, Prefs::get(SavedKeys::fishesAvail) + 1);
    if (onUnlock) onUnlock();
    GM::completesCount = 1;
    ScreenState::showFishUnlockOnLc = true;
}

void FishBar::settle() {
    stop();
    // Drawn before unlock(), which sets the count back to 1 and would leave a nearly empty bar.
    if (levelsTarget > 0) show(std::min(1.0f, float(GM::completesCount) / levelsTarget));
    unlock();
}

}  // namespace game
