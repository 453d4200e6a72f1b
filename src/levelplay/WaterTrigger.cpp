/*
 * Decides the level's outcome from the particles entering the goal. InitLevelWaterLevels has to
 * set the totals first, because a total of zero switches the matching test off; onTriggerEnter
 * then counts and sets isFailed or isSuccess. A loss waits in a delayed invoke and a win in
 * starSequence, and both end in DelayToValidate, which reports to GameManager. Totals and the
 * water count are shared by the goals, while the lava count and the flags belong to each one.
 */
#include "levelplay/WaterTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/GameManager.h"
#include "levelplay/LevelDisplay.h"
#include "state/LogText.h"
#include "state/ScreenState.h"

namespace game {
namespace {

// Bodies on active objects at and below root; a disabled body takes no part in the level.
int activeBodiesBelow(const engine::GameObject& root) {
    int count = 0;
    for (const engine::Rigidbody* body : root.getComponentsInChildren<engine::Rigidbody>())
        if (body->enabled()) ++count;
    return count;
}

}  // namespace

void WaterTrigger::ClearCounts() {
    totalWaterDrops = 0;
    waterDropsFilled = 0;
}

void WaterTrigger::InitLevelWaterLevels() {
    ClearCounts();
    // A failed search keeps whatever object the reference already held.
    if (engine::GameObject* found = world().find("Water")) water.reset(found);
    if (engine::GameObject* found = world().find("Lava")) lava.reset(found);
    if (water) totalWaterDrops = activeBodiesBelow(*water);
    // Left as it was without lava: a goal that counts no lava never reads it.
    if (lava) totalLavaDrops = activeBodiesBelow(*lava);
    engine::logDesign(LogText::levelWaterDrops, totalWaterDrops);
}

void WaterTrigger::onTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject().layer();
    if (layer == kWaterLayer) {
        ++waterDropsFilled;
        if (GameManager::instance() && GameManager::instance()->waterSplashEffect)
            splash.reset(engine::ParticleEffect::spawnCopyAt(*GameManager::instance()->waterSplashEffect,
                                                             other.transform().position()));
    }
    if (layer == kLavaLayer) ++lavaDropsFilled;

    // isFailed lets this run once per loss; lava arriving later falls through to the win test,
    // which the same flag blocks.
    if (totalLavaDrops > 0 && lavaDropsFilled > kLavaEntriesAllowed && !isFailed) {
        engine::logDesign(LogText::lavaFail);
        isFailed = true;
        invoke("DelayToValidate", kFailValidateDelay, [this] { DelayToValidate(); });
        if (GameManager::instance()) GameManager::instance()->MakeFishVerySad();
        return;
    }

    // A level lost by something else (an enemy, a bomb) stays lost until a continue.
    const bool lost = GameManager::instance() && GameManager::instance()->levelLost();
    // Without the test for a positive total, a level with no water would be won on the first
    // contact, as 0 >= 0. Halves are not rounded down: 25 drops need 12.5, so the 13th wins.
    if (totalWaterDrops > 0 && float(waterDropsFilled) >= float(totalWaterDrops) * kSuccessShare &&
        !isSuccess && !isFailed && !lost) {
        LevelPlayState::gameActive = false;
        if (SoundManager::instance())
            SoundManager::instance()->PlaySource2Clip(SoundClips::kWaterGoalReached, 0);
        startCoroutine(starSequence());
        if (GameManager::instance()) GameManager::instance()->MakeFishHappy();
        isSuccess = true;
    }
}

engine::Task WaterTrigger::starSequence() {
    // Water still on its way counts toward the stars.
    co_await engine::wait::seconds(kStarCountDelay);
    engine::logDesign(LogText::waterSuccess(waterDropsFilled, totalWaterDrops));

    int stars = 1;
    // Of 50 drops, 20 give two stars and 35 give three. A win already took 25, so it normally
    // earns at least two.
    if (float(waterDropsFilled) >= float(totalWaterDrops) * kTwoStarShare) stars = 2;
    if (float(waterDropsFilled) >= float(totalWaterDrops) * kThreeStarShare) stars = 3;
    ScreenState::starsCollected = stars;
    engine::logDesign(LogText::starsCollected, stars);

    for (int i = 0; i < stars; ++i) {
        if (auto* shown = LevelDisplay::instance()) shown->ShowStar(i);
        // The wait also follows the last star, so a three-star win is reported 2 + 3 x 0.5 = 3.5 s
        // after it was reached.
        co_await engine::wait::seconds(kStarInterval);
    }
    DelayToValidate();
}

void WaterTrigger::ForgetLava() {
    cancelInvoke("DelayToValidate");
    isFailed = false;
    // Back to zero, so the next loss again takes six entries; a count left at 6 would fail the
    // level on the very next one.
    lavaDropsFilled = 0;
}

void WaterTrigger::DelayToValidate() {
    if (!GameManager::instance()) return;
    // A win outranks a loss: with both flags set the level completes.
    if (isFailed && !isSuccess)
        GameManager::instance()->LevelFail(GameManager::FailCause::Lava);
    else if (isSuccess)
        GameManager::instance()->LevelComplete();
}

}  // namespace game
