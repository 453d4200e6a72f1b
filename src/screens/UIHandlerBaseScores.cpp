// The level-complete sequence: score, coins into the wallet, counters, star reveal, best score;
// the boss row and the fish bar are in UIHandlerBaseProgress.cpp.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "screens/AudioPlayer.h"
#include "screens/TimerStatics.h"
#include "screens/UIHandlerBase.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/Prefs.h"
#include "state/Rounding.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {
using GM = LevelPlayState;

// Number of flying copies, not an amount of money; the wallet receives coinsCollected however many
// fly.
constexpr int kCoinCount = 10;
constexpr float kCoinSpread = 5;

// Text slots of the level-complete page.
constexpr std::size_t kLcScoreText = 1;
constexpr std::size_t kLcCoinsText = 2;
constexpr std::size_t kLcTimeText = 3;
constexpr const char* kSecondsSuffix = " Sec";

// A counter's first value, written the moment its page is asked for, so the page never opens on
// the numbers an earlier level left there.
void showCounterStart(const engine::Ref<engine::Text>& text, const std::string& suffix) {
    if (text) text->text = "0" + suffix;
}

// A point inside a ball of radius r, seen from the front.
engine::Vec2 insideBall(engine::Random& random, float r) {
    // Draws points in a cube until one falls inside the unit ball: (0.8, 0.8, 0.1) sums to 1.29
    // and is drawn again. Dropping z afterwards makes points crowd toward the middle.
    for (;;) {
        const float x = random.range(-1.0f, 1.0f), y = random.range(-1.0f, 1.0f),
                    z = random.range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1) return engine::Vec2{x, y} * r;
    }
}
}  // namespace

void UIHandlerBase::ShowScores() {
    if (!textfields.empty()) {
        auto slot = [this](std::size_t i) {
            return i < textfields.size() ? textfields[i] : engine::Ref<engine::Text>();
        };
        showCounterStart(slot(kLcScoreText), "");
        showCounterStart(slot(kLcCoinsText), "");
        showCounterStart(slot(kLcTimeText), kSecondsSuffix);
    }
    startCoroutine(showScoresRoutine());
}

engine::Task UIHandlerBase::showScoresRoutine() {
    // What the page pays is settled as it shows, so leaving early (NEXT) can pay it at once.
    const int run = ++completePageRun_;
    const int previousScore = GM::Score;
    GM::Score = engine().random().range(50, 100);
    reward_ = {LevelProgress::currentLevel, roundHalfEven(GM::Score * 1.5), true};
    bossCycleDue_ = GM::bossLevel > 0 && GM::completesForChest % GM::bossLevel == 0;
    fishUnlockDue_ = levelsTarget > 0 && float(GM::completesCount) >= levelsTarget;
    co_await engine::wait::seconds(0.5);
    if (run != completePageRun_) co_return;
    engine::logInfo("TimeSpent", TimerStatics::TimeSpent());
    engine::logInfo("Show Scores", previousScore);
    // This level's boss reward is read before the boss row can mark the next level as a boss level.
    const bool bossReward = GM::isBossLevel;
    GM::isBossLevel = false;
    startCoroutine(showStarsRoutine(run));
    startCoroutine(bossProgressRoutine(run));
    startCoroutine(fishProgressRoutine(run));

    co_await engine::wait::seconds(2.0);
    if (run != completePageRun_) co_return;
    GM::coinsCollected = reward_.coins;
    if (!textfields.empty()) {
        auto slot = [this](std::size_t i) {
            return i < textfields.size() ? textfields[i] : engine::Ref<engine::Text>();
        };
        startCoroutine(counterRoutine(slot(kLcScoreText), GM::Score, 2.0f, 1.0f, ""));
        startCoroutine(counterRoutine(slot(kLcCoinsText), GM::coinsCollected, 2.0f, 2.0f, ""));
        startCoroutine(
            counterRoutine(slot(kLcTimeText), TimerStatics::TimeSpent(), 1.5f, 2.5f, kSecondsSuffix));
    }
    if (bossReward) {
        startCoroutine(addCoinsRoutine());
    } else {
        collectCoinAnimation();
    }
    if (GM::Score > Prefs::get(SavedKeys::bestScore)) Prefs::set(SavedKeys::bestScore, GM::Score);
}

engine::Task UIHandlerBase::addCoinsRoutine() {
    co_await engine::wait::seconds(2.0);
    PayLevelReward();
}

void UIHandlerBase::PayLevelReward() {
    if (!reward_.due) return;
    reward_.due = false;
    // One batch: a crash between the coins and the progress would replay the level and pay twice.
    Prefs::Batch batch;
    StoreManager::AddCoins(reward_.coins, 0);
    saveProgressPast(reward_.level);
}

void UIHandlerBase::collectCoinAnimation() {
    auto& random = engine().random();
    auto& tweens = engine().tweens();
    // An empty template or a failed copy ends the loop early; the payment after it still starts.
    for (int k = 0; k < kCoinCount && !coinRef.empty(); ++k) {
        engine::GameObject* coin = coinRef.instantiate(world(), coinParent.get());
        if (!coin) break;
        coin->setActive(true);
        const engine::Vec2 from =
            creationPoint ? creationPoint->transform().position() : coin->transform().position();
        coin->transform().setPosition(from + insideBall(random, kCoinSpread));
        // Read before the scale is set to zero, since this is the size the coin grows back to.
        const engine::Vec2 size = coin->transform().localScale();
        coin->transform().setLocalScale({0, 0});
        tweens.scale(coin, size, random.range(0.25f, 0.6f));
        // The start is delayed by 0.9 to 1.3 seconds and the move takes 1, so coins land between
        // 1.9 and 2.3 seconds.
        if (destinatioPoint)
            tweens.move(coin, destinatioPoint->transform().position(), 1.0f)
                .setDelay(random.range(0.4f, 0.8f) + 0.5f)
                .setEase(engine::Ease::InBack);
        if (auto* image = coin->getComponent<engine::Image>())
            tweens.alpha(image, coin, 0, 1.0f).setDelay(1.0f);
        // The sounds follow one another 0.1 seconds apart, from 2.0 for the first coin to 2.9 for
        // the tenth, all started before the coin is destroyed at 3.0.
        if (auto* audio = coin->getComponent<AudioPlayer>()) audio->PlayDelayed(2.0f + 0.1f * float(k));
        world().destroy(coin, 3.0);
    }
    startCoroutine(addCoinsRoutine());
}

engine::Task UIHandlerBase::showStarsRoutine(int run) {
    co_await engine::wait::seconds(1.0);
    if (run != completePageRun_) co_return;
    engine::logInfo("ShowStars ", starsCollected);
    for (int i = 0; i < starsCollected; ++i) {
        if (i < int(starAnimators.size()) && starAnimators[i]) {
            engine::Animator* animator = starAnimators[i].get();
            // The appearance plays from the animator; the image was switched off with it.
            animator->setEnabled(true);
            if (auto* image = animator->gameObject().getComponent<engine::Image>()) image->setEnabled(true);
            if (SoundManager::obj && !SoundManager::soundMuted)
                if (auto* audio = animator->gameObject().getComponent<AudioPlayer>()) audio->Play();
        }
        co_await engine::wait::seconds(0.5);
        if (run != completePageRun_) co_return;
    }
}

engine::Task UIHandlerBase::counterRoutine(engine::Ref<engine::Text> text, int target, float duration,
                                           float delay, std::string suffix) {
    showCounterStart(text, suffix);
    if (delay > 0) co_await engine::wait::seconds(delay);
    auto show = [&](int value) {
        if (text) text->text = std::to_string(value) + suffix;
    };
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::wait::nextFrame();
        elapsed += engine().clock().deltaTime();
        if (elapsed >= duration) break;
        // Whole values on the way, cut toward zero; the last one is the target itself.
        show(int(std::trunc(double(target) * elapsed / duration)));
    }
    show(target);
}

}  // namespace game
