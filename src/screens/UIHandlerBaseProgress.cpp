// The two bars of the level-complete page: the boss cycle (dots and bar) and the next fish unlock.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIHandlerBase.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
using GM = LevelPlayState;

// Share of a whole bar per second: a full bar takes 5 seconds, half a bar 2.5.
constexpr float kFillPerSecond = 0.2f;

// Switches only the two marker children; the dot object itself keeps its state.
void showDot(engine::GameObject* dot, bool on) {
    if (!dot) return;
    for (const char* part : {"Green", "Tick"})
        if (engine::GameObject* child = dot->findChild(part)) child->setActive(on);
}

// Cuts instead of rounding, so two thirds reads 66%. The small addend keeps a product that lands
// just under a whole number from losing a whole percent.
std::string percent(float fill) {
    return std::to_string(int(std::trunc(fill * 100 + 1e-4f))) + "%";
}
}  // namespace

// run is the value of completePageRun_ when the page started. Once that counter moves on, the
// routine ends at its next check and leaves the bar to whoever raised it.
engine::Task UIHandlerBase::bossProgressRoutine(int run) {
    const int cycle = GM::bossLevel;
    if (cycle <= 0) co_return;  // no cycle to show progress in
    // With 6 completions in a cycle of 4 this is 2: two dots and a bar at 0.5. A multiple of the
    // cycle gives 0, which means the cycle is finished.
    const int r = GM::completesForChest % cycle;
    const int dots = r;
    const float target = float(dots) / float(cycle);
    engine::logError("DotsFilled", dots, " barFilled ", target);
    if (bossEffectImg) bossEffectImg->gameObject().setActive(false);
    co_await engine::wait::seconds(1.0);
    if (run != completePageRun_) co_return;
    showBossDots(cycle, dots);
    co_await engine::wait::seconds(1.0);

    // The bar keeps its fill from the last level and grows from there.
    while (run == completePageRun_ && bossProgressBar && bossProgressBar->fillAmount < target) {
        bossProgressBar->fillAmount =
            std::min(1.0f, bossProgressBar->fillAmount + kFillPerSecond * engine().clock().deltaTime());
        co_await engine::wait::nextFrame();
    }
    if (run != completePageRun_) co_return;
    // Removes the last frame's overshoot, and also lowers a bar that stood above the target and so
    // skipped the loop.
    if (bossProgressBar) bossProgressBar->fillAmount = target;
    engine::logError("    ", LevelProgress::currentLevel % cycle);
    if (bossEffectImg) bossEffectImg->gameObject().setActive(false);
    if (r == 0) {
        endBossCycle();
        co_await engine::wait::seconds(1.0);
    }
}

// Only cycles of 4 and 7 have a row of dots; for another length nothing changes. The row is
// cleared before lighting, so dots from a higher count do not remain.
void UIHandlerBase::showBossDots(int cycle, int dots) {
    std::vector<engine::Ref<engine::GameObject>>* row = nullptr;
    if (cycle == 4) {
        if (bossSet1) bossSet1->setActive(true);
        if (bossSet2) bossSet2->setActive(false);
        row = &bossProgressDots;
    } else if (cycle == 7) {
        if (bossSet1) bossSet1->setActive(false);
        if (bossSet2) bossSet2->setActive(true);
        row = &bossProgressDots2;
    }
    if (!row) return;
    for (const auto& dot : *row) showDot(dot.get(), false);
    for (int i = 0; i < dots && i < int(row->size()); ++i) showDot((*row)[i].get(), true);
}

// Reached from bossProgressRoutine or SettleLevelComplete; the due flag lets whichever comes first
// do the work once.
void UIHandlerBase::endBossCycle() {
    if (!bossCycleDue_) return;
    bossCycleDue_ = false;
    const int cycle = GM::bossLevel;
    if (bossEffectImg) bossEffectImg->gameObject().setActive(true);
    // The full row: every dot but the last lit.
    auto* row = cycle == 4 ? &bossProgressDots : cycle == 7 ? &bossProgressDots2 : nullptr;
    if (row)
        for (int i = 0; i + 1 < int(row->size()); ++i) showDot((*row)[i].get(), true);
    if (bossProgressBar) bossProgressBar->fillAmount = 0;
    // After a cycle of 4 the length becomes 7 and counting restarts. A cycle of 7 keeps its
    // running count, and the remainder starts it over: 14 % 7 is 0 again.
    if (GM::bossLevel == 4) {
        GM::bossLevel = 7;
        GM::completesForChest = 0;
    }
    showBossIntro = true;
    // showScoresRoutine has read and cleared this flag before starting the boss row, so the value
    // set here holds for the next level.
    GM::isBossLevel = true;
}

engine::Task UIHandlerBase::fishProgressRoutine(int run) {
    const int c = GM::completesCount;
    engine::logError("totalCompletes ", c);
    if (levelsTarget <= 0) co_return;  // no unlock to make progress toward
    // A count above its target (an earlier bar cut short by a scene load) is a full bar.
    const float target = std::min(1.0f, float(c) / levelsTarget);
    // Starts from the count before this level: with a count of 3 and a target of 5 the bar grows
    // from 0.4 to 0.6 in about a second. The clamp keeps a count of 0 from starting below empty.
    float fill = std::clamp(float(c - 1) / levelsTarget, 0.0f, 1.0f);
    showFishFill(fill);
    co_await engine::wait::seconds(1.0);

    while (run == completePageRun_ && fill < target) {
        co_await engine::wait::nextFrame();
        fill = std::min(1.0f, fill + kFillPerSecond * engine().clock().deltaTime());
        showFishFill(std::min(fill, target));
    }
    if (run != completePageRun_) co_return;
    // Rests exactly on the count reached, not on the last frame's overshoot.
    showFishFill(target);
    if (target >= 1.0f) unlockFish();
}

void UIHandlerBase::showFishFill(float fill) {
    if (fishProgressBar) fishProgressBar->fillAmount = fill;
    if (fishProgressTxt) fishProgressTxt->text = percent(fill);
}

// Works once per due unlock, whether the bar fills up or the page is settled early.
void UIHandlerBase::unlockFish() {
    if (!fishUnlockDue_) return;
    fishUnlockDue_ = false;
    Prefs::set(SavedKeys::fishesAvail, Prefs::get(SavedKeys::fishesAvail) + 1);
    ShowFishUnlock(true);
    GM::completesCount = 1;
    // Tells CloseFishSelection to return to the level-complete page instead of resuming play.
    showFishUnlockOnLc = true;
}

// Finishes at once whatever the page still owes, and returns true only if a new fish was unlocked.
// With nothing due it changes nothing and returns false.
bool UIHandlerBase::SettleLevelComplete() {
    if (!reward_.due && !bossCycleDue_ && !fishUnlockDue_) return false;
    engine::logInfo("the level-complete page is settled at once");
    // The page's bars stop where they are and jump to their end.
    ++completePageRun_;
    if (bossCycleDue_) {
        endBossCycle();
    } else if (bossProgressBar && GM::bossLevel > 0) {
        bossProgressBar->fillAmount = float(GM::completesForChest % GM::bossLevel) / float(GM::bossLevel);
        showBossDots(GM::bossLevel, GM::completesForChest % GM::bossLevel);
    }
    // Clears the reward's due flag, so an addCoinsRoutine still waiting will find nothing left to
    // pay.
    PayLevelReward();
    // Read before unlockFish clears it. The bar is likewise drawn first, because unlockFish sets
    // completesCount back to 1.
    const bool newFish = fishUnlockDue_;
    if (levelsTarget > 0) showFishFill(std::min(1.0f, float(GM::completesCount) / levelsTarget));
    unlockFish();
    return newFish;
}

}  // namespace game
