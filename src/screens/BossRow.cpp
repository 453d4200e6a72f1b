/*
 * Shows how far the run is into its boss cycle, as completesForChest modulo bossLevel from
 * LevelPlayState. open() records whether this complete ends the cycle, fill() animates the row as
 * a coroutine, and settle() jumps to the result when the player moves on early. Both reach
 * endCycle(), which cycleDue_ lets take effect once per open(), so open() has to come first.
 * endCycle() also changes the shared play state, not just the row.
 */
#include "screens/BossRow.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"

namespace game {

namespace {
using GM = LevelPlayState;

constexpr int kFirstCycle = 4;
constexpr int kLaterCycle = 7;

void showDot(engine::GameObject* dot, bool on) {
    if (!dot) return;
    for (const char* part : {"Green", "Tick"})
        if (engine::GameObject* child = dot->findChild(part)) child->setActive(on);
}
}  // namespace

BossRow::BossRow(engine::Component& owner) : owner_(owner) {}

void BossRow::open() {
    stop();
    cycleDue_ = GM::bossLevel > 0 && GM::completesForChest % GM::bossLevel == 0;
}

std::vector<engine::Ref<engine::GameObject>>* BossRow::rowOf(int cycle) {
    if (cycle == kFirstCycle) return &bossProgressDots;
    if (cycle == kLaterCycle) return &bossProgressDots2;
    return nullptr;
}

engine::Task BossRow::fill() {
    // Taking a new number retires an earlier fill, as stop() does; a suspended coroutine compares
    // numbers before it touches the row again.
    const int run = ++run_;
    const int cycle = GM::bossLevel;
    if (cycle <= 0) co_return;  // no cycle to show progress in
    const int dots = GM::completesForChest % cycle;
    // With 6 completes in a cycle of 4, dots is 2 and target 0.5; a bar growing from 0.25 takes
    // 1.25 s.
    const float target = float(dots) / float(cycle);
    engine::logDesign(LogText::dotsFilled, dots, LogText::barFilled, target);
    if (bossEffectImg) bossEffectImg->gameObject().setActive(false);
    co_await engine::wait::seconds(1.0);
    if (run != run_) co_return;
    showDots(cycle, dots);
    co_await engine::wait::seconds(1.0);

    // The bar keeps its fill from the last level and grows from there.
    while (run == run_ && bossProgressBar && bossProgressBar->fillAmount < target) {
        bossProgressBar->fillAmount = std::min(
            1.0f, bossProgressBar->fillAmount + kFillPerSecond * owner_.engine().clock().deltaTime());
        co_await engine::wait::nextFrame();
    }
    // The loop also ends when this run was retired, and a retired run must not snap the bar to its
    // target.
    if (run != run_) co_return;
    if (bossProgressBar) bossProgressBar->fillAmount = target;
    engine::logDesign("    ", LevelProgress::currentLevel % cycle);
    if (bossEffectImg) bossEffectImg->gameObject().setActive(false);
    if (dots == 0) {
        endCycle();
        co_await engine::wait::seconds(1.0);
    }
}

void BossRow::showDots(int cycle, int dots) {
    if (cycle == kFirstCycle) {
        if (bossSet1) bossSet1->setActive(true);
        if (bossSet2) bossSet2->setActive(false);
    } else if (cycle == kLaterCycle) {
        if (bossSet1) bossSet1->setActive(false);
        if (bossSet2) bossSet2->setActive(true);
    }
    auto* row = rowOf(cycle);
    if (!row) return;
    for (const auto& dot : *row) showDot(dot.get(), false);
    for (int i = 0; i < dots && i < int(row->size()); ++i) showDot((*row)[std::size_t(i)].get(), true);
}

void BossRow::endCycle() {
    if (!cycleDue_) return;
    // Cleared first, so a settle() from onCycleEnd cannot end the cycle twice.
    cycleDue_ = false;
    if (bossEffectImg) bossEffectImg->gameObject().setActive(true);
    // The full row: every dot but the last lit.
    if (auto* row = rowOf(GM::bossLevel))
        for (int i = 0; i + 1 < int(row->size()); ++i) showDot((*row)[std::size_t(i)].get(), true);
    if (bossProgressBar) bossProgressBar->fillAmount = 0;
    // Must follow rowOf() above, which needs the old cycle length. A cycle of 7 repeats without a
    // reset: a count of 7 gives 0 dots and 8 gives 1.
    if (GM::bossLevel == kFirstCycle) {
        GM::bossLevel = kLaterCycle;
        GM::completesForChest = 0;
    }
    GM::isBossLevel = true;
    if (onCycleEnd) onCycleEnd();
}

void BossRow::settle() {
    stop();
    if (cycleDue_) {
        endCycle();
    } else if (bossProgressBar && GM::bossLevel > 0) {
        const int dots = GM::completesForChest % GM::bossLevel;
        bossProgressBar->fillAmount = float(dots) / float(GM::bossLevel);
        showDots(GM::bossLevel, dots);
    }
}

}  // namespace game
