// The level clock: whole seconds halves to even, counts play time up on fixed steps, holds while
// paused or while play is off, counts down on bonus levels, and starts again with every level.
#include "LoadingTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "screens/Timer.h"
#include "state/LevelPlayState.h"
#include "state/LogText.h"
#include "state/Rounding.h"
#include "support/GameSceneFixture.h"
#include "support/LogLines.h"

namespace {

using game::Timer;
using GM = game::LevelPlayState;
using loading_test::LoadingUnitFixture;
using testing_support::GameSceneFixture;

TEST(ClockText, ShowsMinutesAndSecondsOfTheHour) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},    {9, "00:09"},    {59, "00:59"},   {60, "01:00"}, {90, "01:30"},
        {3599, "59:59"}, {3600, "00:00"}, {3661, "01:01"}, {-4, "00:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(Timer::ClockText(seconds), text) << seconds << " s";
}

class LevelClock : public LoadingUnitFixture {
  protected:
    // A clock over a level in play.
    Timer* make(int totalseconds = 30) {
        GM::gameActive = true;
        world().beginBatch();
        engine::GameObject* object = world().createObject("Clock");
        text = object->addComponent<engine::Text>();
        text->text = "--:--";
        auto* timer = object->addComponent<Timer>();
        timer->totalseconds = totalseconds;
        world().endBatch();
        return timer;
    }
    engine::Text* text = nullptr;
};

TEST_F(LevelClock, RoundsTheSecondsSpentHalvesToEven) {
    Timer* timer = make();
    step();
    const std::pair<float, const char*> cases[] = {
        {90.5f, "01:30"},  {91.5f, "01:32"}, {90.49f, "01:30"},
        {90.51f, "01:31"}, {0.5f, "00:00"},  {1.5f, "00:02"},
    };
    for (auto [spent, shown] : cases) {
        Timer::timeSpend = spent;
        timer->ShowTime();
        EXPECT_EQ(text->text, shown) << spent << " s spent";
        EXPECT_EQ(Timer::TimeSpent(), game::roundHalfEven(spent));
    }
}

TEST_F(LevelClock, StartsFromZeroAndCountsFixedStepsButNotWhilePaused) {
    ASSERT_FLOAT_EQ(Timer::timeSpend, 1.0f) << "launch value";
    Timer* timer = make();
    EXPECT_FLOAT_EQ(Timer::timeSpend, 0.0f) << "a new clock starts from zero";
    step();
    EXPECT_EQ(Timer::instance(), timer);
    EXPECT_EQ(text->text, "00:00") << "shown from the start, not the placeholder";

    advanceSeconds(3.0 - kFrame);
    EXPECT_NEAR(Timer::timeSpend, 3.0f, 0.021f);
    EXPECT_EQ(text->text, "00:03");

    GM::isPause = true;
    const float held = Timer::timeSpend;
    advanceSeconds(5);
    EXPECT_FLOAT_EQ(Timer::timeSpend, held);
    EXPECT_EQ(text->text, "00:03");

    GM::isPause = false;
    advanceSeconds(2);
    EXPECT_NEAR(Timer::timeSpend, held + 2.0f, 0.021f) << "resumes from the same value";
    EXPECT_EQ(text->text, "00:05");

    // Play off (the level's first second, a won or lost level): only play time counts.
    GM::gameActive = false;
    advanceSeconds(3);
    EXPECT_NEAR(Timer::timeSpend, held + 2.0f, 0.021f);
    EXPECT_EQ(text->text, "00:05");
    GM::gameActive = true;

    timer->StopTimer();
    advanceSeconds(1);
    EXPECT_NEAR(Timer::timeSpend, held + 2.0f, 0.021f);
    EXPECT_EQ(Timer::TimeSpent(), 5);
}

TEST_F(LevelClock, CountsDownOnABonusLevelAndStopsAtZero) {
    GM::isBonusLevel = true;
    testing_support::LogLines log;
    Timer* timer = make(30);
    step();
    EXPECT_EQ(text->text, "00:30");
    advanceSeconds(1);
    EXPECT_EQ(text->text, "00:29");
    advanceSeconds(28);
    EXPECT_EQ(text->text, "00:01");
    EXPECT_TRUE(timer->timerActive);
    EXPECT_EQ(log.count(game::LogText::timerFinished), 0);

    advanceSeconds(1.2);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_FALSE(timer->timerActive);
    const float stoppedAt = Timer::timeSpend;
    EXPECT_NEAR(stoppedAt, 29.5f, 0.021f) << "29.5 s rounds to 30 (even): nothing left";
    advanceSeconds(3);
    EXPECT_FLOAT_EQ(Timer::timeSpend, stoppedAt) << "a stopped clock adds nothing";
    EXPECT_EQ(log.count(game::LogText::timerFinished), 1);

    // Starting again takes the full length from totalseconds, counted from the time spent so far.
    timer->totalseconds = 40;
    timer->StartTimer();
    EXPECT_EQ(timer->ts, 40);
    EXPECT_EQ(text->text, "00:10");
    EXPECT_TRUE(timer->timerActive);
}

TEST_F(LevelClock, DestroyedClockIsNoLongerTheInstance) {
    Timer* timer = make();
    step();
    ASSERT_EQ(Timer::instance(), timer);
    world().destroy(&timer->gameObject());
    step();
    EXPECT_EQ(Timer::instance(), nullptr);
}

class LevelSceneClock : public GameSceneFixture {
  protected:
    // The display page is shown a frame after the scene starts; its clock starts the frame after.
    void startClock() {
        const Timer* before = Timer::instance();
        for (int i = 0; i < 10 && Timer::instance() == before; ++i) step();
    }
    std::string clockText() {
        Timer* timer = Timer::instance();
        return timer && timer->_timerTxt ? timer->_timerTxt->text : "<no clock>";
    }
};

TEST_F(LevelSceneClock, TheDisplayClockStartsAgainWithEveryLevel) {
    loadScene("MainGame_New");
    startClock();
    ASSERT_NE(Timer::instance(), nullptr) << "the in-level display carries the clock";
    EXPECT_EQ(Timer::instance()->gameObject().name(), "Clock");
    EXPECT_EQ(clockText(), "00:00");

    advanceSeconds(1 + 3);  // the level's first second, then play
    EXPECT_EQ(clockText(), "00:03");

    // A won level ends play and pauses; the next level starts in the same scene.
    GM::gameActive = false;
    GM::isPause = true;
    advanceSeconds(4);
    EXPECT_EQ(clockText(), "00:03");
    ASSERT_NE(game::GameManager::instance(), nullptr);
    game::GameManager::instance()->InitLevel();
    step();
    EXPECT_EQ(clockText(), "00:00");
    EXPECT_EQ(game::TimerStatics::TimeSpent(), 0) << "the result pages count this level only";
    advanceSeconds(1 + 2);
    EXPECT_EQ(clockText(), "00:02");
    EXPECT_EQ(game::TimerStatics::TimeSpent(), 2);

    // Reloading the scene (a retry) makes a new clock, which starts again from zero.
    loadScene("MainGame_New");
    startClock();
    EXPECT_EQ(clockText(), "00:00");
    EXPECT_LT(game::TimerStatics::timeSpend, 0.05f);
}

}  // namespace
