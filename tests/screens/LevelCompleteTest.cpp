/*
 * Runs the level-complete sequence that ShowScores starts and checks when each effect lands, timed
 * from that call. The score is drawn within the call, stars follow from 1.5 s, the best score is
 * saved at 2.5 s, the score counter starts at 3.5 s and the coins are credited at 4.5 s. Each test
 * builds a handler with the texts and stars it needs, steps two frames, notes now() and then
 * advances game time. Score, coins, flags and saved values are shared static state, so each test
 * first sets the ones its checks depend on.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ScreenTestSupport.h"
#include "engine/ui/Animator.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "state/Rounding.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace screens_test {
namespace {

using GM = game::LevelPlayState;

class LevelCompleteTest : public ScreenFixture {
  protected:
    // The star Image and Animator sit on one object, so a test can reach the image through the
    // animator. With the default of no texts the sequence has to run on an empty textfields list;
    // Text0 to Text6 fill slots 0 to 6 when 7 are asked for.
    game::UiHandler* makeResultHandler(int texts = 0, int starCount = 3) {
        return makeHandler({}, [&](game::UiHandler& h) {
            for (int i = 0; i < texts; ++i)
                h.textfields.emplace_back(
                    world().createObject("Text" + std::to_string(i))->addComponent<engine::Text>());
            for (int i = 0; i < starCount; ++i) {
                engine::GameObject* star = world().createObject("LcStar" + std::to_string(i));
                star->addComponent<engine::Image>();
                h.complete.starAnimators.emplace_back(star->addComponent<engine::Animator>());
            }
        });
    }
    // Game time of the first credit after start, if any.
    std::optional<double> creditTime(double start, double until) {
        // Stays empty when no credit comes before `until`, which is an absolute game time and not
        // a duration. Later credits leave the first time as it is.
        std::optional<double> at;
        auto handle = game::StoreManager::coinsUpdatedEvent.subscribe([&] {
            if (!at) at = now() - start;
        });
        runUntil(until);
        // The callback refers to locals of this function, so it must be gone before they are; a
        // later credit would otherwise write to a dead variable.
        game::StoreManager::coinsUpdatedEvent.unsubscribe(handle);
        return at;
    }
};

TEST_F(LevelCompleteTest, WalletIsCreditedExactly45SecondsInWithOrWithoutTheCoinFlight) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss level" : "coin flight");
        game::UiHandler* handler = makeResultHandler();
        step(2);
        // Seeded in each round, because the first round's credit has already raised the total.
        game::Prefs::set(game::SavedKeys::totalCoins, 100);
        GM::isBossLevel = boss;
        GM::completesForChest = 1;  // mid-cycle: the boss row does not mark the next level
        const double start = now();
        handler->ShowScores();

        const auto at = creditTime(start, start + 5.0);
        ASSERT_TRUE(at.has_value());
        // The 1e-6 absorbs rounding in the summed frame times; the upper bound allows the credit
        // to land on the first frame at or after 4.5 s.
        EXPECT_GE(*at, 4.5 - 1e-6);
        EXPECT_LT(*at, 4.5 + kFrame);
        EXPECT_GE(GM::Score, 50);
        EXPECT_LE(GM::Score, 99);
        // Halves go to the even neighbour: a score of 51 gives 76.5 and so 76 coins, 53 gives 79.5
        // and so 80.
        EXPECT_EQ(GM::coinsCollected, game::roundHalfEven(GM::Score * 1.5));
        EXPECT_EQ(game::StoreManager::GetCoins(), 100 + GM::coinsCollected);
        EXPECT_FALSE(GM::isBossLevel);
        world().destroy(&handler->gameObject());
        step();
    }
}

// The score is drawn as the page shows (so moving on early can pay it); the best score is saved
// at 2.5 s, when its counter starts.
TEST_F(LevelCompleteTest, ScoreIsDrawnAsThePageShowsAndTheBestScoreSavedAtTwoAndAHalf) {
    // Below the lowest possible score of 50, so the score drawn here must replace it.
    game::Prefs::set(game::SavedKeys::bestScore, 10);
    GM::Score = 0;
    game::UiHandler* handler = makeResultHandler();
    step(2);
    const double start = now();
    handler->ShowScores();
    // Read with no frame stepped since the call, which proves that the draw does not wait for the
    // sequence.
    const int score = GM::Score;
    EXPECT_GE(score, 50);
    EXPECT_LE(score, 99);
    runUntil(start + 0.5);
    EXPECT_EQ(GM::Score, score);
    EXPECT_TRUE(log.has(game::LogText::showScores + std::string("0")))
        << "the log names the score before this page's";
    runBefore(start + 2.5);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::bestScore), 10);
    EXPECT_EQ(GM::coinsCollected, 0);
    runUntil(start + 2.5);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::bestScore), score);

    // A lower score later leaves the best alone.
    game::Prefs::set(game::SavedKeys::bestScore, 1000);
    // The same handler runs the sequence again; 3 s takes it past the save point at 2.5 s, and
    // 1000 is out of reach of a score of at most 99.
    handler->ShowScores();
    runUntil(now() + 3.0);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::bestScore), 1000);
}

TEST_F(LevelCompleteTest, StarsAreRevealedOneEveryHalfSecondFromOneAndAHalf) {
    for (int collected : {3, 0}) {
        SCOPED_TRACE(collected);
        game::UiHandler* handler = makeResultHandler();
        step(2);
        // The loop below takes the first frame with an enabled animator as its reveal, so all
        // three have to be off before the sequence starts.
        handler->complete.ResetLCStars();
        game::UiHandler::starsCollected = collected;
        const double start = now();
        handler->ShowScores();
        std::vector<double> revealed(3, -1);
        while (now() < start + 4.0) {
            step();
            for (int i = 0; i < 3; ++i) {
                engine::Animator* a = handler->complete.starAnimators[std::size_t(i)].get();
                if (revealed[std::size_t(i)] < 0 && a->enabled()) {
                    revealed[std::size_t(i)] = now() - start;
                    EXPECT_TRUE(a->gameObject().getComponent<engine::Image>()->enabled());
                }
            }
        }
        // Three stars are due at 1.5, 2.0 and 2.5 s, each within half a frame; with none collected
        // every entry keeps its -1.
        if (collected == 3) {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(revealed[std::size_t(i)], 1.5 + 0.5 * i, kFrame / 2) << "star " << i;
        } else {
            EXPECT_EQ(revealed, (std::vector<double>{-1, -1, -1}));
        }
        EXPECT_TRUE(log.has(game::LogText::showStars + std::to_string(collected)));
        world().destroy(&handler->gameObject());
        step();
    }
}

TEST_F(LevelCompleteTest, CountersWriteWholeValuesEveryFrameFromZeroToTheExactTarget) {
    game::TimerStatics::timeSpend = 83.5f;  // 84 shown: halves go to the even neighbour
    game::UiHandler* handler = makeResultHandler(7);
    step(2);
    const double start = now();
    handler->ShowScores();
    std::vector<std::string> scores;
    while (now() < start + 7.0) {
        step();
        const std::string& t = handler->textfields[1]->text;
        // Records a text only when it changes, starting with the first one that is not empty, so a
        // value held for many frames counts once.
        if (scores.empty() ? !t.empty() : t != scores.back()) scores.push_back(t);
        if (now() - start < 3.5 - 1e-6) {
            ASSERT_EQ(t, "0") << "the score counter holds 0 until it starts at 3.5 s";
        }
    }
    ASSERT_GE(scores.size(), 10u) << "a value on many frames";
    EXPECT_EQ(scores.front(), "0");
    EXPECT_EQ(scores.back(), std::to_string(GM::Score));
    // Repeats were dropped above, so a strict rise here means that the counter never steps back.
    for (std::size_t i = 1; i < scores.size(); ++i) EXPECT_LT(std::stoi(scores[i - 1]), std::stoi(scores[i]));
    EXPECT_EQ(handler->textfields[2]->text, std::to_string(GM::coinsCollected));
    EXPECT_EQ(handler->textfields[3]->text, "84 Sec");
    EXPECT_TRUE(handler->textfields[0]->text.empty());
    EXPECT_TRUE(handler->textfields[4]->text.empty()) << "the fail page's counters are not run";
}

}  // namespace
}  // namespace screens_test
