// Failure with continue: which failures continue, the pre-fail panel's countdown, the fail page.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "ScreenTestSupport.h"
#include "state/LevelPlayState.h"
#include "state/LevelProgress.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"
#include "support/FakeOrchestrator.h"
#include "wallet/StoreManager.h"

namespace screens_test {
namespace {

using GM = game::LevelPlayState;
// Doubles as the handler's preFailPage setting and as an index into its pages, so it must stay
// below the eight pages that makeFailHandler creates.
constexpr int kPreFail = 7;

// Builds a handler with just the parts the fail flow uses and judges the result from outside, by
// which page object is active and how often a continue was logged.
class FailContinueTest : public ScreenFixture {
  protected:
    // Page 0 starts shown as the level page and the other seven hidden, so a page seen active
    // later was opened by the fail flow.
    game::UiHandler* makeFailHandler() {
        return makeHandler({}, [&](game::UiHandler& h) {
            for (int i = 0; i < 8; ++i)
                h.pageSwitch.pages.emplace_back(makePlainPage("Page" + std::to_string(i), i == 0));
            h.fail.preFailPage = kPreFail;
            // Both variants start active, so finding the second one hidden proves that the fail
            // flow switched it off.
            for (int i = 0; i < 2; ++i)
                h.fail.TryAgainTypes.emplace_back(makePlainPage("TryAgain" + std::to_string(i), true));
            h.fail.failtimer.reset(world().createObject("Ring")->addComponent<engine::Image>());
            h.fail.failTimer2.reset(world().createObject("Ring2")->addComponent<engine::Image>());
            h.fail.timerTxt.reset(world().createObject("Seconds")->addComponent<engine::Text>());
            h.fail.continueBtn.reset(world().createObject("Continue")->addComponent<engine::Button>());
            h.fail.tapbtn.reset(makePlainPage("Tap", false));
            h.fail.resumeBtn.reset(makePlainPage("Resume", false));
            h.fail.skipLevel.reset(makePlainPage("Skip", false));
            // The fail page's counters are fields 4 to 6 and the complete page uses field 1, so
            // the list must reach index 6.
            for (int i = 0; i < 7; ++i)
                h.textfields.emplace_back(
                    world().createObject("Text" + std::to_string(i))->addComponent<engine::Text>());
        });
    }
    static bool shown(game::UiHandler* h, int page) {
        return h->pageSwitch.pages[std::size_t(page)]->activeSelf();
    }
    // What a failure led to, a few frames later: a page, or a continue since the last look.
    std::string outcome(game::UiHandler* h) {
        // The log only ever gives a total, so a new continue shows as a rise since the last call.
        // Each call uses up that rise, even when it returns a page name: asking twice after one
        // continue gives "continue" and then "nothing". The panel and the fail page are checked
        // first, so they win over a continue logged in the same span.
        const int continues = log.count(game::LogText::continueGame);
        const bool continued = continues > continuesSeen_;
        continuesSeen_ = continues;
        if (shown(h, kPreFail)) return "panel";
        if (shown(h, 1)) return "fail page";
        if (continued && shown(h, 0)) return "continue";
        return "nothing";
    }

  private:
    // Kept in the fixture rather than per handler, because the log runs on while a test destroys
    // one handler and builds the next.
    int continuesSeen_ = 0;
};

// Every failure shows the panel, a moment after the failure; none continues by itself.
TEST_F(FailContinueTest, EveryClassicFailureOffersTheContinuePanel) {
    game::UiHandler* h = makeFailHandler();
    step(2);
    std::vector<std::string> seen;
    // Each pass ends with a continue, which brings back page 0 and a full countdown, so the next
    // failure starts from the same state as the first.
    for (int i = 0; i < 4; ++i) {
        h->Fail();
        step(2);
        EXPECT_EQ(outcome(h), "nothing") << "the panel waits a moment";
        runUntil(now() + 0.35);
        seen.push_back(outcome(h));
        if (seen.back() == "panel") {
            EXPECT_TRUE(h->fail.TryAgainTypes[0]->activeSelf());
            EXPECT_FALSE(h->fail.TryAgainTypes[1]->activeSelf()) << "only the first variant";
            EXPECT_TRUE(h->fail.startTimer);
            h->fail.ContinueGame();
            step(2);
        }
        EXPECT_FALSE(h->fail.startTimer) << "a continue stops the countdown";
        EXPECT_EQ(h->fail.timerVal, 5.0f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"panel", "panel", "panel", "panel"}));
    // A continue does not take a failure back: four failures with four continues still count as
    // four.
    EXPECT_EQ(h->fail.totalFails, 4);
    EXPECT_TRUE(log.has(game::LogText::totalFailsOfLevel + std::string("4")));
}

TEST_F(FailContinueTest, AlwaysResumeContinuesEveryTimeAndChallengeHasALimit) {
    struct Case {
        game::GameMode mode;
        bool alwaysResume;
        int continuesBefore;
        std::string first;
        bool failPageAfterASecond;
    };
    // Classic with alwaysResume continues without the panel. Challenge ignores alwaysResume and
    // shows the panel while fewer than three continues were used, as with 2 here. At 3 nothing
    // shows after 0.35 s, and the fail page is up by 1.35 s.
    for (const Case& c : {Case{game::GameMode::Classic, true, 0, "continue", false},
                          Case{game::GameMode::challenge, false, 0, "panel", false},
                          Case{game::GameMode::challenge, true, 2, "panel", false},
                          Case{game::GameMode::challenge, false, 3, "nothing", true}}) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " alwaysResume " << c.alwaysResume << " continues "
                                        << c.continuesBefore);
        game::UiHandler* h = makeFailHandler();
        step(2);
        GM::_mode = c.mode;
        GM::alwaysResume = c.alwaysResume;
        h->fail.totalContinues = c.continuesBefore;
        h->Fail();
        runUntil(now() + 0.35);
        EXPECT_EQ(outcome(h), c.first);
        // The challenge limit brings the fail page after a second.
        runUntil(now() + 1.0);
        EXPECT_EQ(shown(h, 1), c.failPageAfterASecond);
        // The old handler has to be gone before the next case builds its own, or its delayed steps
        // could still run during that case.
        world().destroy(&h->gameObject());
        step();
    }
}

TEST_F(FailContinueTest, ChallengeLimitShowsTheFailPageOnceAndCreditsOnce) {
    game::UiHandler* h = makeFailHandler();
    step(2);
    GM::_mode = game::GameMode::challenge;
    GM::Score = 30;
    h->fail.totalContinues = 3;
    game::Prefs::set(game::SavedKeys::totalCoins, 0);
    h->Fail();
    // Ten seconds outlast the one-second delay plus a full countdown of 5 + 2 seconds, so a
    // countdown started by mistake would have run out and scored again. One run turns 30 into 60
    // and credits 30; a second would give 120 and 90.
    runUntil(now() + 10.0);
    EXPECT_TRUE(shown(h, 1));
    EXPECT_EQ(GM::Score, 60) << "the fail scores ran once, not again when a countdown ran out";
    EXPECT_EQ(game::StoreManager::GetCoins(), 30);
}

TEST_F(FailContinueTest, CountdownLocksTheContinueAtZeroAndOpensTheFailPageAtMinusTwo) {
    testing_support::FakeOrchestrator orchestrator;
    game::UiHandler* h = makeFailHandler();
    step(2);
    game::LevelProgress::currentLevel = 3;
    game::Prefs::set(game::SavedKeys::bestScore, 77);
    GM::Score = 10;
    // Taken before Fail, because the countdown runs from the failure itself and not from the
    // moment the panel appears.
    const double start = now();
    h->Fail();
    // One frame is enough for the timer to be on, although the panel is still waiting to appear.
    step();
    ASSERT_TRUE(h->fail.startTimer);

    runUntil(start + 2.5);
    // 2.5 of the 5 seconds are used, so the ring is half full; the tolerance allows for the time
    // falling between two frames.
    EXPECT_NEAR(h->fail.failtimer->fillAmount, 0.5f, 0.01f);
    EXPECT_EQ(h->fail.failTimer2->fillAmount, h->fail.failtimer->fillAmount);
    EXPECT_EQ(h->fail.timerTxt->text, "2");  // 2.5 s left: halves go to the even neighbour
    EXPECT_TRUE(h->fail.tapbtn->activeSelf());
    EXPECT_FALSE(h->fail.resumeBtn->activeSelf());
    // On the last frame before 5 s less than half a second is left, which already rounds to "0"
    // while the button is still open. The text therefore reaches zero before the lock does.
    runBefore(start + 5.0);
    EXPECT_TRUE(h->fail.continueBtn->interactable());
    EXPECT_EQ(h->fail.timerTxt->text, "0");
    runUntil(start + 5.0 + kFrame);
    EXPECT_FALSE(h->fail.continueBtn->interactable()) << "locked once the time is up";

    // The timer runs on from 0 to -2 with the panel up and the continue locked; only the shown
    // text stops at zero.
    runBefore(start + 7.0);
    EXPECT_EQ(outcome(h), "panel");
    EXPECT_TRUE(h->fail.startTimer);
    EXPECT_EQ(h->fail.timerTxt->text, "0") << "never below zero";
    // The extra frames leave room for the timer to cross -2 and for the page switch that follows.
    runUntil(start + 7.0 + 3 * kFrame);
    EXPECT_FALSE(h->fail.startTimer);
    EXPECT_EQ(outcome(h), "fail page");
    EXPECT_EQ(GM::Score, 20);
    EXPECT_EQ(orchestrator.countOf(game::PageType::LFPage), 1);
    // Level 3 is reported as 4. The best score stays 77, because the doubled score of 20 does not
    // beat it.
    const testing_support::FakeOrchestrator::Report lfPage{game::PageType::LFPage, 4, 77};
    EXPECT_NE(std::find(orchestrator.reports.begin(), orchestrator.reports.end(), lfPage),
              orchestrator.reports.end())
        << "reported with the next level number and the best score";

    // A later failure starts a fresh countdown with the continue open again.
    h->Fail();
    // Checked without a step in between, so the button has to be unlocked inside the Fail call and
    // not on a later frame.
    EXPECT_TRUE(h->fail.continueBtn->interactable());
}

TEST_F(FailContinueTest, CancelledOrContinuedCountdownNeverReachesTheFailPage) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelTimer" : "ContinueGame");
        game::UiHandler* h = makeFailHandler();
        step(2);
        h->fail.totalFails = 1;
        h->Fail();
        runUntil(now() + 3.0);
        // About 0.4 here, as 2 of the 5 seconds are left. Stopping resets timerVal to 5 but does
        // not redraw the ring, so it must keep exactly this value.
        const float ring = h->fail.failtimer->fillAmount;
        cancel ? h->fail.cancelTimer() : h->fail.ContinueGame();
        EXPECT_EQ(h->fail.timerVal, 5.0f);
        // A countdown still running would need only about 4 more seconds to reach -2, so 8 seconds
        // would reveal it.
        runUntil(now() + 8.0);
        EXPECT_FALSE(shown(h, 1));
        EXPECT_EQ(h->fail.failtimer->fillAmount, ring) << "the ring stands still";
        world().destroy(&h->gameObject());
        step();
    }
}

TEST_F(FailContinueTest, VideoContinueContinuesOnlyOnARewardedVideo) {
    struct Case {
        bool orchestrator, rewarded;
        std::string after;
    };
    // Without an orchestrator there is no video to wait for and the continue comes straight away.
    // With one, the reward decides: an unrewarded video leaves the panel up and the countdown on.
    for (const Case& c :
         {Case{false, false, "continue"}, Case{true, true, "continue"}, Case{true, false, "panel"}}) {
        SCOPED_TRACE(testing::Message() << "orchestrator " << c.orchestrator << " rewarded " << c.rewarded);
        // Never handed to the handler, so merely existing makes the fake reachable; the optional
        // lets the first case run with none. It is declared outside the handler's lifetime and is
        // still there when the handler is destroyed.
        std::optional<testing_support::FakeOrchestrator> orchestrator;
        if (c.orchestrator) {
            orchestrator.emplace();
            // Holds the video open until finishVideo, so the state during the video can be
            // checked.
            orchestrator->videoEndsAtOnce = false;
        }
        game::UiHandler* h = makeFailHandler();
        step(2);
        h->Fail();
        runUntil(now() + 0.35);
        ASSERT_EQ(outcome(h), "panel");
        h->fail.VideoContinue();
        if (orchestrator) {
            step(2);
            EXPECT_EQ(outcome(h), "panel") << "nothing before the video ends";
            orchestrator->finishVideo(c.rewarded);
        }
        step(2);
        EXPECT_EQ(outcome(h), c.after);
        EXPECT_EQ(h->fail.startTimer, c.after == "panel");
        world().destroy(&h->gameObject());
        step();
    }
}

TEST_F(FailContinueTest, VideoEndingAfterTheControllerIsGoneDoesNothing) {
    testing_support::FakeOrchestrator orchestrator;
    orchestrator.videoEndsAtOnce = false;
    game::UiHandler* h = makeFailHandler();
    step(2);
    // Called without a failure first, since only the wait for the video's end matters here.
    h->fail.VideoContinue();
    ASSERT_TRUE(orchestrator.videoPlaying());
    world().destroy(&h->gameObject());
    step();
    orchestrator.finishVideo(true);  // must not touch the destroyed controller
    step();
    // The log outlives the controller, so a continue made by a late callback would still be
    // counted.
    EXPECT_EQ(log.count(game::LogText::continueGame), 0) << "no continue for a level page that is gone";
}

TEST_F(FailContinueTest, FailScoresDoubleTheScoreCreditTheScoreBeforeAndCountUp) {
    game::UiHandler* h = makeFailHandler();
    step(2);
    game::Prefs::set(game::SavedKeys::totalCoins, 5);
    game::Prefs::set(game::SavedKeys::bestScore, 30);
    game::TimerStatics::timeSpend = 12.4f;
    GM::Score = 10;
    // A score of 10 becomes 20, and the 10 from before the doubling goes to the wallet: 5 + 10 =
    // 15. The second call starts from 20, giving a score of 40 and a wallet of 15 + 20 = 35. The
    // best score of 30 survives 20 and is replaced by 40.
    h->fail.ShowFailScores();
    EXPECT_EQ(GM::Score, 20);
    EXPECT_EQ(GM::coinsCollected, 10);
    EXPECT_EQ(game::StoreManager::GetCoins(), 15) << "credited at once";
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::bestScore), 30);
    h->fail.ShowFailScores();
    EXPECT_EQ(GM::Score, 40) << "twice in a row is four times the score";
    EXPECT_EQ(GM::coinsCollected, 20);
    EXPECT_EQ(game::StoreManager::GetCoins(), 35);
    EXPECT_EQ(game::Prefs::get(game::SavedKeys::bestScore), 40);

    const double start = now();
    runBefore(start + 0.5);
    EXPECT_EQ(h->textfields[4]->text, "0") << "the counters hold 0 for half a second";
    EXPECT_EQ(h->textfields[6]->text, "0 Sec");
    // The counters end on the values of the second call, and the 12.4 seconds played are shown as
    // whole seconds.
    runUntil(start + 3.0);
    EXPECT_EQ(h->textfields[4]->text, "40");
    EXPECT_EQ(h->textfields[5]->text, "20");
    EXPECT_EQ(h->textfields[6]->text, "12 Sec");
    EXPECT_TRUE(h->textfields[1]->text.empty()) << "not the complete page's counters";

    // A score that cannot double any more stays at the largest whole number.
    GM::Score = std::numeric_limits<int>::max() / 2 + 1;
    // The score is 1073741824, the smallest one whose double, 2147483648, no longer fits an int;
    // the result is held at 2147483647.
    h->fail.ShowFailScores();
    EXPECT_EQ(GM::Score, std::numeric_limits<int>::max());
}

TEST_F(FailContinueTest, RetryPageShowsSkipOnlyFromTheThirdFailureAfterLevelOne) {
    struct Case {
        int fails, level;
        bool skip;
    };
    // Skip needs both at least three failures and a level above 1: five failures on level 1 do not
    // bring it, while three on level 2 do.
    for (const Case& c : {Case{1, 3, false}, Case{2, 3, false}, Case{3, 1, false}, Case{5, 1, false},
                          Case{3, 2, true}, Case{4, 6, true}}) {
        SCOPED_TRACE(testing::Message() << "fails " << c.fails << " level " << c.level);
        game::UiHandler* h = makeFailHandler();
        step(2);
        // Starts in the opposite of the expected state, so the check fails if ShowRetryPage leaves
        // the button alone.
        h->fail.skipLevel->setActive(!c.skip);
        h->fail.totalFails = c.fails;
        game::LevelProgress::currentLevel = c.level;
        const double start = now();
        h->fail.ShowRetryPage(0.5f);
        // No frame has run yet: the skip button is settled inside the call, and only the page
        // itself waits for the delay.
        EXPECT_EQ(h->fail.skipLevel->activeSelf(), c.skip) << "decided at once";
        runBefore(start + 0.5);
        EXPECT_FALSE(shown(h, 1));
        runUntil(start + 0.5 + 2 * kFrame);
        EXPECT_TRUE(shown(h, 1));
        world().destroy(&h->gameObject());
        step();
    }
}

}  // namespace
}  // namespace screens_test
