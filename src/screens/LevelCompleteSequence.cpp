/*
 * Runs the level-complete page from its first zeros to the payout. ShowScores() starts
 * scoresRoutine(), which fixes the reward, opens the boss row and the fish bar, and then starts
 * the stars, both bars, the counters and the coins as separate coroutines. The reward is paid by a
 * timer or by settle(), whichever comes first, and its due flag keeps it from being paid twice.
 * run_ ties the score and star routines to one page: raising it makes them end at their next
 * check.
 */
#include "screens/LevelCompleteSequence.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "screens/AudioPlayer.h"
#include "screens/BossRow.h"
#include "screens/FishBar.h"
#include "screens/ProgressStep.h"
#include "screens/ResultCounter.h"
#include "screens/TimerStatics.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/Rounding.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {
using GM = LevelPlayState;

// Radius of the ball around the starting point in which the flying coins are scattered.
constexpr float kCoinSpread = 5;

// Text slots of the level-complete page.
constexpr std::size_t kScoreText = 1;
constexpr std::size_t kCoinsText = 2;
constexpr std::size_t kTimeText = 3;

// A point inside a ball of radius r, seen from the front.
engine::Vec2 insideBall(engine::Random& random, float r) {
    // Draws points in a cube until one lies inside the ball, about every second try. (1, 1, 0) has
    // a squared length of 2 and is drawn again; (0.5, 0.5, 0.5) has 0.75 and gives (2.5, 2.5) for
    // a radius of 5. Dropping the depth makes the coins denser toward the middle.
    for (;;) {
        const float x = random.range(-1.0f, 1.0f), y = random.range(-1.0f, 1.0f),
                    z = random.range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1) return engine::Vec2{x, y} * r;
    }
}
}  // namespace

LevelCompleteSequence::LevelCompleteSequence(engine::Component& owner, BossRow& bossRow, FishBar& fishBar,
                                             const std::vector<engine::Ref<engine::Text>>& texts)
    : owner_(owner), bossRow_(bossRow), fishBar_(fishBar), texts_(texts) {}

void LevelCompleteSequence::ShowScores() {
    if (!texts_.empty()) {
        showCountStart(resultText(texts_, kScoreText), "");
        showCountStart(resultText(texts_, kCoinsText), "");
        showCountStart(resultText(texts_, kTimeText), kSecondsSuffix);
    }
    owner_.startCoroutine(scoresRoutine());
}

engine::Task LevelCompleteSequence::scoresRoutine() {
    // What the page pays is settled as it shows, so leaving early (NEXT) can pay it at once.
    const int run = ++run_;
    // Kept for the log line below, since the score is overwritten next.
    const int previousScore = GM::Score;
    GM::Score = owner_.engine().random().range(50, 100);
    // The level is stored with the coins, so a later change of currentLevel cannot move the
    // progress to another level. A score of 60 owes 90 coins.
    reward_ = {LevelProgress::currentLevel, roundHalfEven(GM::Score * 1.5), true};
    // Both are opened before the first wait, so a settle() in the first half second already finds
    // what they owe.
    bossRow_.open();
    fishBar_.open();
    co_await engine::wait::seconds(0.5);
    // Repeated after each wait, because settle() or a new page may have started a newer run
    // meanwhile.
    if (run != run_) co_return;
    engine::logInfo("TimeSpent", TimerStatics::TimeSpent());
    engine::logInfo(LogText::showScores, previousScore);
    // This level's boss reward is read before the boss row can mark the next level as a boss level.
    const bool bossReward = GM::isBossLevel;
    GM::isBossLevel = false;
    owner_.startCoroutine(starsRoutine(run));
    owner_.startCoroutine(bossRow_.fill());
    owner_.startCoroutine(fishBar_.fill());

    co_await engine::wait::seconds(2.0);
    if (run != run_) co_return;
    // Taken from the stored reward, so the counter ends on the same number the wallet receives.
    GM::coinsCollected = reward_.coins;
    if (!texts_.empty()) {
        const engine::Clock& clock = owner_.engine().clock();
        owner_.startCoroutine(countUp(clock, resultText(texts_, kScoreText), GM::Score, 2.0f, 1.0f, ""));
        owner_.startCoroutine(
            countUp(clock, resultText(texts_, kCoinsText), GM::coinsCollected, 2.0f, 2.0f, "", true));
        owner_.startCoroutine(countUp(clock, resultText(texts_, kTimeText), TimerStatics::TimeSpent(), 1.5f,
                                      2.5f, kSecondsSuffix));
    }
    // A boss level skips the coin flight but is paid at the same moment: flyCoins() starts the
    // same 2 s timer, so both pay 4.5 s after the page opens.
    if (bossReward) {
        owner_.startCoroutine(payLaterRoutine());
    } else {
        flyCoins();
    }
    if (GM::Score > Prefs::get(SavedKeys::bestScore)) Prefs::set(SavedKeys::bestScore, GM::Score);
}

// Carries no run number; the due flag checked in PayLevelReward() decides whether there is still
// something to pay.
engine::Task LevelCompleteSequence::payLaterRoutine() {
    co_await engine::wait::seconds(2.0);
    PayLevelReward();
}

void LevelCompleteSequence::PayLevelReward() {
    if (!reward_.due) return;
    reward_.due = false;
    // One batch: a crash between the coins and the progress would replay the level and pay twice.
    Prefs::Batch batch;
    StoreManager::AddCoins(reward_.coins, 0);
    saveProgressPast(reward_.level);
}

void LevelCompleteSequence::flyCoins() {
    auto& random = owner_.engine().random();
    auto& tweens = owner_.engine().tweens();
    engine::World& world = owner_.world();
    // An empty coin template skips the flight only. The payment started after the loop does not
    // depend on any coin being made.
    for (int k = 0; k < kCoinCount && !coinRef.empty(); ++k) {
        engine::GameObject* coin = coinRef.instantiate(world, coinParent.get());
        if (!coin) break;
        coin->setActive(true);
        const engine::Vec2 from =
            creationPoint ? creationPoint->transform().position() : coin->transform().position();
        coin->transform().setPosition(from + insideBall(random, kCoinSpread));
        // Read before the scale is set to zero, so each coin grows back to the size of its
        // template.
        const engine::Vec2 size = coin->transform().localScale();
        coin->transform().setLocalScale({0, 0});
        tweens.scale(coin, size, random.range(0.25f, 0.6f));
        // A coin leaves after 0.9 to 1.3 s and arrives by 2.3 s at the latest, while its fade runs
        // from 1 to 2 s.
        if (destinationPoint)
            tweens.move(coin, destinationPoint->transform().position(), 1.0f)
                .setDelay(random.range(0.4f, 0.8f) + 0.5f)
                .setEase(engine::Ease::InBack);
        if (auto* image = coin->getComponent<engine::Image>())
            tweens.alpha(image, coin, 0, 1.0f).setDelay(1.0f);
        // The sounds follow one another at 0.1 s: the tenth coin plays at 2.9 s, just before it is
        // destroyed at 3 s. More coins need a longer life, or the last ones go before their sound.
        if (auto* audio = coin->getComponent<AudioPlayer>()) audio->PlayDelayed(2.0f + 0.1f * float(k));
        world.destroy(coin, 3.0);
    }
    owner_.startCoroutine(payLaterRoutine());
}

// Takes the run of scoresRoutine() and does not start its own, which would end that routine.
// Started 0.5 s into the page, it reveals three stars at 1.5, 2.0 and 2.5 s.
engine::Task LevelCompleteSequence::starsRoutine(int run) {
    co_await engine::wait::seconds(1.0);
    if (run != run_) co_return;
    const int won = ScreenState::starsCollected;
    engine::logInfo(LogText::showStars, won);
    for (int i = 0; i < won; ++i) {
        // A count above the number of animators is harmless: the extra stars only take their half
        // second.
        if (i < int(starAnimators.size()) && starAnimators[std::size_t(i)]) {
            engine::Animator* animator = starAnimators[std::size_t(i)].get();
            // The appearance plays from the animator; the image was switched off with it.
            animator->setEnabled(true);
            if (auto* image = animator->gameObject().getComponent<engine::Image>()) image->setEnabled(true);
            if (SoundManager::instance() && !SoundManager::soundMuted)
                if (auto* audio = animator->gameObject().getComponent<AudioPlayer>()) audio->Play();
        }
        co_await engine::wait::seconds(0.5);
        if (run != run_) co_return;
    }
}

// Switches off what starsRoutine() switches on, and the star's particles. It leaves run_ alone, so
// a reveal still running would go on lighting stars.
void LevelCompleteSequence::ResetLCStars() {
    for (const auto& animator : starAnimators) {
        if (!animator) continue;
        animator->setEnabled(false);
        engine::GameObject& star = animator->gameObject();
        if (auto* image = star.getComponent<engine::Image>()) image->setEnabled(false);
        if (auto* effect = star.getComponentInChildren<engine::ParticleEffect>(true)) effect->stop();
    }
}

void LevelCompleteSequence::showResultButtons(bool bossLevel, bool chest) {
    if (bossLvlBtn) bossLvlBtn->setActive(bossLevel);
    if (chestBtn) chestBtn->setActive(chest);
}

bool LevelCompleteSequence::settle() {
    // With nothing owed the page is left as it is, and sequences still running go on.
    if (!reward_.due && !bossRow_.cycleDue() && !fishBar_.unlockDue()) return false;
    engine::logInfo("the level-complete page is settled at once");
    // The page's bars stop where they are and jump to their end.
    ++run_;
    bossRow_.settle();
    PayLevelReward();
    // Read before the bar is settled, because unlocking the fish clears the flag and the caller
    // would then not learn of the panel.
    const bool newFish = fishBar_.unlockDue();
    fishBar_.settle();
    return newFish;
}

}  // namespace game
