// The boss row and the fish bar of the level-complete page, on a controller built in code.
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace screens_test {
namespace {

using GM = game::LevelPlayState;

// Tests the boss row and the fish bar on a handler assembled from plain objects, without loading a
// scene. Each case builds the handler, runs two frames, sets the level counts, calls ShowScores
// and then advances to chosen moments of the sequence to read dots, bars, texts and flags. The
// counts and flags are static and outlive the handler, so every case writes its inputs afresh, and
// the looped cases destroy their handler before the next one is built.
class ResultProgressTest : public ScreenFixture {
  protected:
    // A dot as content makes it: the two images the row lights.
    engine::GameObject* dot(engine::GameObject* row, int i) {
        engine::GameObject* d = world().createObject("Dot" + std::to_string(i), row);
        world().createObject("Green", d)->addComponent<engine::Image>();
        world().createObject("Tick", d)->addComponent<engine::Image>();
        return d;
    }
    // Gives the handler both rows, 4 dots for the first cycle and 7 for the later ones, together
    // with the bars, the glow and the percentage text that ShowScores changes.
    game::UiHandler* makeProgressHandler() {
        return makeHandler({}, [&](game::UiHandler& h) {
            engine::GameObject* set1 = world().createObject("BossSet1");
            engine::GameObject* set2 = world().createObject("BossSet2");
            h.bossRow.bossSet1.reset(set1);
            h.bossRow.bossSet2.reset(set2);
            for (int i = 0; i < 4; ++i) h.bossRow.bossProgressDots.emplace_back(dot(set1, i));
            for (int i = 0; i < 7; ++i) h.bossRow.bossProgressDots2.emplace_back(dot(set2, i));
            h.bossRow.bossProgressBar.reset(world().createObject("BossBar")->addComponent<engine::Image>());
            h.bossRow.bossEffectImg.reset(world().createObject("BossGlow")->addComponent<engine::Image>());
            h.fishBar.fishProgressBar.reset(world().createObject("FishBar")->addComponent<engine::Image>());
            h.fishBar.fishProgressTxt.reset(world().createObject("FishPct")->addComponent<engine::Text>());
            // Seven pages, so that index 6, the fish-unlock panel, exists.
            for (int i = 0; i < 7; ++i)
                h.pageSwitch.pages.emplace_back(makePlainPage("Page" + std::to_string(i), false));
        });
    }
    // Counts lit dots and also checks that both images of a dot agree, so a half-lit dot fails.
    static int litDots(const std::vector<engine::Ref<engine::GameObject>>& row) {
        int lit = 0;
        for (const auto& d : row) {
            const bool green = d->findChild("Green")->activeSelf(), tick = d->findChild("Tick")->activeSelf();
            EXPECT_EQ(green, tick) << d->name();
            lit += green;
        }
        return lit;
    }
    // Lit dots must be the first ones of the row.
    static void expectLitFromStart(const std::vector<engine::Ref<engine::GameObject>>& row, int lit) {
        for (int i = 0; i < int(row.size()); ++i)
            EXPECT_EQ(row[std::size_t(i)]->findChild("Green")->activeSelf(), i < lit) << "dot " << i;
    }
};

TEST_F(ResultProgressTest, BossRowLightsTheDotsOfTheCycleAndTheBarGrowsFromItsLastFill) {
    struct Case {
        int cycle, completes;
        float barBefore;
        int lit;
        float barAfter;
    };
    // The lit dots are the remainder of completes by cycle: 7 in a cycle of 4 gives 3, 13 in a
    // cycle of 7 gives 6. The bar goes from one share less to that share, 5/7 to 6/7 in the last
    // case.
    for (const Case& c : {Case{4, 2, 0.25f, 2, 0.5f}, Case{4, 7, 0.5f, 3, 0.75f},
                          Case{7, 3, 2 / 7.0f, 3, 3 / 7.0f}, Case{7, 13, 5 / 7.0f, 6, 6 / 7.0f}}) {
        SCOPED_TRACE(testing::Message() << "cycle " << c.cycle << " completes " << c.completes);
        game::UiHandler* h = makeProgressHandler();
        step(2);
        GM::bossLevel = c.cycle;
        GM::completesForChest = c.completes;
        h->bossRow.bossProgressBar->fillAmount = c.barBefore;
        // Turned on beforehand, so that finding it off proves the sequence cleared it.
        h->bossRow.bossEffectImg->gameObject().setActive(true);
        const double start = now();
        h->ShowScores();

        // The last frame before the bar may move; the dots must already be lit.
        runUntil(start + 2.5 - kFrame);
        EXPECT_EQ(h->bossRow.bossProgressBar->fillAmount, c.barBefore) << "the bar waits for the dots";
        EXPECT_FALSE(h->bossRow.bossEffectImg->gameObject().activeSelf());
        const auto& row = c.cycle == 4 ? h->bossRow.bossProgressDots : h->bossRow.bossProgressDots2;
        EXPECT_EQ(h->bossRow.bossSet1->activeSelf(), c.cycle == 4);
        EXPECT_EQ(h->bossRow.bossSet2->activeSelf(), c.cycle == 7);
        expectLitFromStart(row, c.lit);

        // 0.2 of a full bar per second.
        runUntil(start + 3.0);
        // Half a second of filling adds 0.1, so 0.25 has become 0.35 on its way to 0.5.
        EXPECT_NEAR(h->bossRow.bossProgressBar->fillAmount, std::min(c.barAfter, c.barBefore + 0.1f), 0.01f);
        // The longest fill here, 0.25, takes 1.25 s and ends at about 3.75 s, so by now the bar is
        // at rest.
        runUntil(start + 6.0);
        EXPECT_FLOAT_EQ(h->bossRow.bossProgressBar->fillAmount, c.barAfter)
            << "rests exactly on the cycle's share";
        EXPECT_EQ(litDots(row), c.lit);
        EXPECT_FALSE(h->bossRow.bossEffectImg->gameObject().activeSelf());
        EXPECT_EQ(GM::bossLevel, c.cycle);
        EXPECT_FALSE(GM::isBossLevel);
        EXPECT_FALSE(h->display.showBossIntro);
        EXPECT_TRUE(
            log.contains(game::LogText::dotsFilled + std::to_string(c.lit) + game::LogText::barFilled));
        // The step lets the destruction finish before the next case builds its own handler.
        world().destroy(&h->gameObject());
        step();
    }
}

// A remainder of 0 ends a cycle: 4 of 4, 7 of 7, and 14 as the second round of 7. The boss dot
// stays dark, so one dot fewer than the cycle is lit.
TEST_F(ResultProgressTest, CompletedCycleLightsAllButTheLastDotShowsTheGlowAndMarksTheBossLevel) {
    struct Case {
        int cycle, completes, lit, cycleAfter, completesAfter;
    };
    // The first cycle of 4 gives way to cycles of 7; a cycle of 7 stays and keeps counting.
    for (const Case& c : {Case{4, 4, 3, 7, 0}, Case{7, 7, 6, 7, 7}, Case{7, 14, 6, 7, 14}}) {
        SCOPED_TRACE(testing::Message() << "cycle " << c.cycle << " completes " << c.completes);
        game::UiHandler* h = makeProgressHandler();
        step(2);
        GM::bossLevel = c.cycle;
        GM::completesForChest = c.completes;
        // A part-filled bar, so that reading 0 later shows it was emptied.
        h->bossRow.bossProgressBar->fillAmount = 0.75f;
        const double start = now();
        h->ShowScores();
        // Two frames past 2.5 s, when the bar's step has run.
        runUntil(start + 2.5 + 2 * kFrame);
        EXPECT_EQ(h->bossRow.bossProgressBar->fillAmount, 0.0f) << "a finished cycle empties the bar";
        EXPECT_TRUE(h->bossRow.bossEffectImg->gameObject().activeSelf());
        const auto& row = c.cycle == 4 ? h->bossRow.bossProgressDots : h->bossRow.bossProgressDots2;
        expectLitFromStart(row, c.lit);
        EXPECT_EQ(GM::bossLevel, c.cycleAfter);
        EXPECT_EQ(GM::completesForChest, c.completesAfter);
        EXPECT_TRUE(GM::isBossLevel) << "the next level is the boss level";
        EXPECT_TRUE(h->display.showBossIntro);

        // The mark survives the rest of this level's sequence: the boss reward belongs to the next one.
        runUntil(start + 6.0);
        EXPECT_TRUE(GM::isBossLevel);
        world().destroy(&h->gameObject());
        step();
    }
}

TEST_F(ResultProgressTest, BossLevelItselfCreditsWithoutTheFlightAndDoesNotMarkTheNextLevel) {
    game::UiHandler* h = makeProgressHandler();
    step(2);
    GM::bossLevel = 7;
    GM::completesForChest = 1;  // the level right after a finished cycle
    // Set as if this were the boss level. With 1 of 7 the cycle isn't finished, so the flag must
    // end up cleared.
    GM::isBossLevel = true;
    // From an empty wallet the total equals this level's credit.
    game::Prefs::set(game::SavedKeys::totalCoins, 0);
    h->ShowScores();
    runUntil(now() + 6.0);
    EXPECT_FALSE(GM::isBossLevel);
    EXPECT_FALSE(h->display.showBossIntro);
    EXPECT_EQ(game::StoreManager::GetCoins(), GM::coinsCollected);
}

// The target is 5. The bar starts at the previous count's share and ends at the current one, both
// capped at 100 %: count 2 goes from 20 % to 40 %, while count 7 is full from the start.
TEST_F(ResultProgressTest, FishBarFillsTowardTheCountAndUnlocksAFishWhenFull) {
    struct Case {
        int count;
        std::string first, last;
        bool unlocks;
    };
    // Above the target the bar is full and the fish unlocks rather than waiting for ever.
    for (const Case& c : {Case{5, "80%", "100%", true}, Case{2, "20%", "40%", false},
                          Case{1, "0%", "20%", false}, Case{7, "100%", "100%", true}}) {
        SCOPED_TRACE(c.count);
        game::UiHandler* h = makeProgressHandler();
        step(2);
        GM::completesCount = c.count;
        game::Prefs::set(game::SavedKeys::fishesAvail, 2);
        const double start = now();
        h->ShowScores();
        // Half a frame beyond 0.5 s, so rounding in the clock can't leave the reading a frame
        // short.
        runUntil(start + 0.5 + kFrame / 2);
        EXPECT_EQ(h->fishBar.fishProgressTxt->text, c.first);
        EXPECT_TRUE(log.has(game::LogText::totalCompletes + std::to_string(c.count)));

        std::vector<int> shown;
        // Collects each new percentage once, frame by frame, up to 4 s.
        while (now() < start + 4.0) {
            step();
            const std::string& t = h->fishBar.fishProgressTxt->text;
            ASSERT_EQ(t.back(), '%');
            // stoi stops at the percent sign, so the text needs no trimming.
            const int v = std::stoi(t);
            if (shown.empty() || shown.back() != v) shown.push_back(v);
            if (now() < start + 1.5 - 1e-6) {
                ASSERT_EQ(t, c.first) << "the bar waits a second";
            }
        }
        EXPECT_EQ(h->fishBar.fishProgressTxt->text, c.last);
        EXPECT_FLOAT_EQ(h->fishBar.fishProgressBar->fillAmount, std::stof(c.last) / 100);
        // Repeats were dropped above, so a value that isn't greater than the one before means the
        // bar went backwards. Count 7 gives a single value and nothing to compare.
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_LT(shown[i - 1], shown[i]) << "whole steps upward";
        if (c.first != c.last) {
            // A rise of 20 points must show at least 10 different values, so a jump straight to
            // the end fails.
            EXPECT_GE(shown.size(), 10u) << "the percentage moves frame by frame";
        }

        EXPECT_EQ(game::Prefs::get(game::SavedKeys::fishesAvail), c.unlocks ? 3 : 2);
        EXPECT_EQ(h->pageSwitch.pages[6]->activeSelf(), c.unlocks) << "the fish-unlock panel";
        // An unlock restarts the count at 1; without one it stays as it was.
        EXPECT_EQ(GM::completesCount, c.unlocks ? 1 : c.count);
        EXPECT_EQ(game::UiHandler::showFishUnlockOnLc, c.unlocks);
        // The flag is static and outlives the handler, so it is cleared here to keep one case's
        // unlock out of the next.
        game::UiHandler::showFishUnlockOnLc = false;
        world().destroy(&h->gameObject());
        step();
    }
}

// Filling starts at 1.5 s, and the missing fifth at 0.2 per second takes one second, so the unlock
// is due at 2.5 s. The checks sit two frames on either side of it.
TEST_F(ResultProgressTest, FishBarFromEightyPercentUnlocksAfterOneSecondOfFilling) {
    game::UiHandler* h = makeProgressHandler();
    step(2);
    GM::completesCount = 5;
    const double start = now();
    h->ShowScores();
    runUntil(start + 2.5 - 2 * kFrame);
    EXPECT_FALSE(h->pageSwitch.pages[6]->activeSelf());
    EXPECT_LT(h->fishBar.fishProgressBar->fillAmount, 1.0f);
    runUntil(start + 2.5 + 2 * kFrame);
    EXPECT_TRUE(h->pageSwitch.pages[6]->activeSelf());
    EXPECT_EQ(GM::completesCount, 1);
}

}  // namespace
}  // namespace screens_test
