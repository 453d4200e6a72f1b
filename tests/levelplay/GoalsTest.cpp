/*
 * Checks the two kinds of level goal: a trigger that counts water and lava drops, and a pipe drawn
 * by pointer to a connection point. Drops are moved straight into the trigger and reach it through
 * physics, so entry counts are exact; half the water wins, too much lava fails, and stars and the
 * ending follow after delays. The pipe tests move a pointer and read the line, the spout and the
 * seal. The trigger's counts are static, so they are cleared after each test, and play must have
 * begun before drops are poured, because the begin sequence resets and counts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/register/EngineComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Animator.h"
#include "feedback/SoundManager.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "levelplay/PipeConnector.h"
#include "levelplay/WaterCreator.h"
#include "levelplay/WaterTrigger.h"
#include "levelplay/register/GoalComponents.h"
#include "screens/UiHandler.h"
#include "support/LevelPlayFixture.h"
#include "support/LogLines.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::GameManager;
using game::PipeConnector;
using game::WaterTrigger;

using testing_support::LogLines;

// The goal box spans y -8.5 to -7.5 while the reservoir starts at y 5, so no drop is in the goal
// until a test moves it there.
constexpr Vec2 kGoalCentre{0, -8};
constexpr Vec2 kReservoir{-4, 5};

// One level with a goal (a trigger box) and reservoirs of water and lava particles that a test
// moves into the goal through physics, a batch at a time.
class GoalsTest : public testing_support::LevelPlayFixture {
  protected:
    void SetUp() override {
        LevelPlayFixture::SetUp();
        // Particles only meet the goal, so a batch lands in one place without pushing itself out.
        physics().setLayerCollision(kWaterLayer, kWaterLayer, false);
        physics().setLayerCollision(kLavaLayer, kLavaLayer, false);
        physics().setLayerCollision(kWaterLayer, kLavaLayer, false);
    }
    // The counts are static and outlive the level; left alone, one test's drops would be seen by
    // the next.
    void TearDown() override {
        WaterTrigger::ClearCounts();
        WaterTrigger::totalLavaDrops = 0;
        LevelPlayFixture::TearDown();
    }

    // A level with `waterCount` water and `lavaCount` lava particles (no "Lava" object at 0),
    // shown by the controller; play is active once startPlay() has run.
    void makeLevel(int waterCount, int lavaCount) {
        // Everything is added in this callback, before the begin sequence looks for the water and
        // lava and counts them.
        makeScene(1, [&](GameManager& gm) {
            GameObject* level = gm.levelsList[0].get();
            GameObject* goalObject = level->findChild("Goal");
            goalObject->transform().setPosition(kGoalCentre);
            // As a trigger the box reports entries without pushing the drops away.
            goalObject->addComponent<engine::BoxCollider>(Vec2{10, 1})->setTrigger(true);
            goal = goalObject->getComponent<WaterTrigger>();
            water = reservoir(level, "Water", kWaterLayer, waterCount, 0);
            // The lava rows start 2 units above the water. A hundred water drops fill four rows,
            // up to 0.9, so the two groups stay apart.
            if (lavaCount > 0) lava = reservoir(level, "Lava", kLavaLayer, lavaCount, 2);
        });
    }

    std::vector<GameObject*> reservoir(GameObject* level, const std::string& name, int layer, int count,
                                       float rowOffset) {
        GameObject* parent = world().createObject(name, level);
        std::vector<GameObject*> out;
        for (int i = 0; i < count; ++i) {
            GameObject* p = world().createObject(name + "Drop", parent);
            p->setLayer(layer);
            // Rows of 25, spaced 0.3 apart, which is more than a drop's diameter of 0.2. Drop 26,
            // for example, is in column 1 of row 1, at (-3.7, 5.3).
            p->transform().setPosition(kReservoir +
                                       Vec2{0.3f * float(i % 25), 0.3f * float(i / 25) + rowOffset});
            // Without gravity the drops wait in the reservoir, and a poured drop stays where it
            // was put.
            p->addComponent<engine::Rigidbody>()->setGravityScale(0);
            p->addComponent<engine::CircleCollider>(0.1f);
            out.push_back(p);
        }
        return out;
    }

    // The begin sequence: the goal counts the particles, play becomes active.
    void startPlay() { advanceSeconds(1.05); }

    // Moves the next n particles of a reservoir into the goal (at `at`, inside its box) and steps
    // until physics has seen it.
    void pour(std::vector<GameObject*>& from, std::size_t& next, int n, Vec2 at = kGoalCentre) {
        // Each drop is used once, so n drops make n new entries. Asking for more than the
        // reservoir holds throws from at() instead of passing unnoticed.
        for (int i = 0; i < n; ++i) from.at(next++)->transform().setPosition(at);
        // A world step need not include a physics step, so the loop waits until the physics count
        // has changed.
        const auto steps = physics().stepCount();
        while (physics().stepCount() == steps) step();
    }
    void pourWater(int n, Vec2 at = kGoalCentre) { pour(water, waterNext, n, at); }
    void pourLava(int n) { pour(lava, lavaNext, n); }

    bool starShown(int i) const { return scene_.ui->display.stars.at(std::size_t(i))->activeSelf(); }
    int starsShown() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += starShown(i);
        return n;
    }
    bool fishBool(const char* name) const {
        return scene_.fish->gameObject().getComponent<engine::Animator>()->getBool(name);
    }
    static int completes() { return game::LevelPlayState::completesCount; }

    WaterTrigger* goal = nullptr;
    std::vector<GameObject*> water, lava;
    // Positions of the next unused drop, kept across pours so that later batches never move an
    // earlier drop again.
    std::size_t waterNext = 0, lavaNext = 0;
};

TEST_F(GoalsTest, CountsActiveBodiesBelowWaterAndLavaWhenPlayStarts) {
    makeLevel(12, 7);
    // A deactivated drop and a disabled body take no part; a nested group does.
    water[0]->setActive(false);
    water[1]->getComponent<engine::Rigidbody>()->setEnabled(false);
    GameObject* group = world().createObject("Group", water[2]->parent());
    water[3]->setParent(group);
    // A leftover count, to show that the start of play resets it.
    WaterTrigger::waterDropsFilled = 40;

    LogLines log;
    startPlay();
    // Of 12 drops, one is inactive and one has its body disabled, which leaves 10. The drop moved
    // into the nested group is still among them.
    EXPECT_EQ(WaterTrigger::totalWaterDrops, 10);
    EXPECT_EQ(WaterTrigger::totalLavaDrops, 7);
    EXPECT_EQ(WaterTrigger::waterDropsFilled, 0);
    EXPECT_EQ(goal->water.get(), water[2]->parent());
    EXPECT_EQ(log.count("InitLevelWaterLevels 10"), 1);
    EXPECT_TRUE(game::LevelPlayState::gameActive);
}

TEST_F(GoalsTest, WithoutWaterObjectNothingSucceedsAndTheLavaCountStays) {
    makeLevel(5, 0);
    // The goal looks for its water by object name when play begins, so renaming the parent now
    // leaves it with none.
    water[0]->parent()->setName("Pool");
    WaterTrigger::totalLavaDrops = 9;
    startPlay();
    EXPECT_EQ(WaterTrigger::totalWaterDrops, 0);
    // This level has no "Lava" object, so nothing is counted and the old 9 remains.
    EXPECT_EQ(WaterTrigger::totalLavaDrops, 9);
    pourWater(5);
    EXPECT_EQ(WaterTrigger::waterDropsFilled, 5);
    // Five entries are more than half of a total of 0, so an empty total has to be kept from
    // counting as a win.
    EXPECT_FALSE(goal->isSuccess);
    EXPECT_TRUE(game::LevelPlayState::gameActive);
}

TEST_F(GoalsTest, EveryWaterEntryMakesASplashWhereTheDropIs) {
    makeLevel(3, 0);
    auto* templ = world().createObject("SplashTemplate")->addComponent<engine::ParticleEffect>();
    templ->settings.burstCount = 4;
    scene_.manager->waterSplashEffect.reset(templ);
    startPlay();

    // Two drops far from the goal's centre and from each other: each splash is where its drop is
    // (the drop has not moved since: the reservoir has no gravity and meets only the trigger).
    const Vec2 firstDrop = kGoalCentre + Vec2{-3, 0.3f};
    const Vec2 secondDrop = kGoalCentre + Vec2{2.5f, -0.3f};
    auto expectAt = [](const engine::ParticleEffect* splash, Vec2 where) {
        EXPECT_NEAR(splash->transform().position().x, where.x, 1e-3f);
        EXPECT_NEAR(splash->transform().position().y, where.y, 1e-3f);
    };
    pourWater(1, firstDrop);
    // The goal keeps only its latest splash here; the first pointer is saved because the second
    // entry replaces it.
    engine::ParticleEffect* first = goal->splash.get();
    ASSERT_NE(first, nullptr);
    // The goal must play a copy: using the template itself would move it to each new drop.
    EXPECT_NE(first, templ);
    EXPECT_TRUE(first->isPlaying());
    expectAt(first, firstDrop);
    pourWater(1, secondDrop);
    engine::ParticleEffect* second = goal->splash.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    expectAt(second, secondDrop);
    expectAt(first, firstDrop);  // the first splash stays where it was made
    EXPECT_EQ(world().find("SplashTemplate"), &templ->gameObject());
}

struct StarCase {
    int entries;  // water entries by the time the stars are counted
    int stars;
};

class WaterStarsTest : public GoalsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(WaterStarsTest, HalfTheWaterWinsAndStarsCountWhatArrivedTwoSecondsLater) {
    const StarCase c = GetParam();
    makeLevel(100, 0);
    LogLines log;
    startPlay();

    // One drop short of half. The next one makes 50 of 100, so reaching exactly half is enough.
    pourWater(49);
    EXPECT_FALSE(goal->isSuccess);
    EXPECT_TRUE(game::LevelPlayState::gameActive);
    EXPECT_FALSE(fishBool("Happy"));
    EXPECT_FALSE(sound().IsSource2Playing());

    pourWater(1);
    EXPECT_TRUE(goal->isSuccess);
    EXPECT_FALSE(game::LevelPlayState::gameActive);
    EXPECT_TRUE(fishBool("Happy"));
    // Stops the test when nothing plays, since the clip is read next.
    ASSERT_TRUE(sound().IsSource2Playing());
    EXPECT_TRUE(
        sound().source2->clip()->path().ends_with(sound().source2clips[game::SoundClips::kWaterGoalReached]));

    // Water still arriving before the count earns its stars.
    if (c.entries > 50) pourWater(c.entries - 50);
    // The stars are counted two seconds after the win: nothing at about 1.8 s, the result at about
    // 2.05 s. Play is already inactive by then, yet drops that enter in between still count.
    advanceSeconds(1.8);
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(game::ScreenState::starsCollected, 0);

    advanceSeconds(0.25);
    EXPECT_EQ(game::ScreenState::starsCollected, c.stars);
    EXPECT_EQ(log.count("Success waterDropsFilled " + std::to_string(c.entries) + " totalWaterDrops 100"), 1);
    EXPECT_EQ(log.count("starsCollected " + std::to_string(c.stars)), 1);
    // One more star every half second, then the level completes.
    for (int shown = 1; shown < c.stars; ++shown) {
        // The first star appears with the count and each further one half a second later. With
        // three stars they show at about 2, 2.5 and 3 s, and the level completes at about 3.5 s.
        EXPECT_EQ(starsShown(), shown);
        advanceSeconds(0.5);
    }
    EXPECT_EQ(starsShown(), c.stars);
    EXPECT_EQ(completes(), 0);
    advanceSeconds(0.5);
    EXPECT_EQ(completes(), 1);
}

// 69 and 70 lie on either side of the third star's limit. The lowest winning count, 50, already
// earns two stars.
INSTANTIATE_TEST_SUITE_P(Entries, WaterStarsTest,
                         ::testing::Values(StarCase{50, 2}, StarCase{69, 2}, StarCase{70, 3},
                                           StarCase{100, 3}));

TEST_F(GoalsTest, SixthLavaEntryFailsAndWaterCanNoLongerWin) {
    makeLevel(100, 10);
    LogLines log;
    startPlay();
    EXPECT_EQ(WaterTrigger::totalLavaDrops, 10);

    // Five of the ten lava drops are tolerated; the sixth tips the goal into failure.
    pourLava(5);
    EXPECT_FALSE(goal->isFailed);
    EXPECT_FALSE(fishBool("Sad"));
    pourLava(1);
    EXPECT_TRUE(goal->isFailed);
    EXPECT_TRUE(fishBool("Sad"));
    EXPECT_EQ(log.count("Fail"), 1);

    // Sixty of a hundred would win on a goal that had not failed.
    pourWater(60);
    EXPECT_FALSE(goal->isSuccess);
    EXPECT_FALSE(fishBool("Happy"));

    // The fail comes one second after the sixth entry.
    advanceSeconds(0.85);
    EXPECT_FALSE(game::LevelPlayState::isPause);
    // The total of 1.35 s covers the one second delay and the further 0.3 s before the failure is
    // shown.
    advanceSeconds(0.5);
    EXPECT_TRUE(game::LevelPlayState::isPause);
    EXPECT_FALSE(game::LevelPlayState::gameActive);
    EXPECT_TRUE(failureShown());

    // The rest of both reservoirs, 4 lava and 40 water drops: a goal that has failed must neither
    // fail again nor turn into a win.
    pourLava(4);
    pourWater(40);
    advanceSeconds(3);
    EXPECT_EQ(log.count("Fail"), 1);
    EXPECT_FALSE(goal->isSuccess);
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(game::ScreenState::starsCollected, 0);
    EXPECT_EQ(completes(), 0);
}

TEST_F(GoalsTest, LavaThatNeverArrivesLeavesAWaterLevel) {
    makeLevel(100, 10);
    startPlay();
    pourWater(75);
    EXPECT_TRUE(goal->isSuccess);
    // Two seconds to the count and three half-second star steps make 3.5 s, so the level has just
    // completed.
    advanceSeconds(3.6);
    EXPECT_FALSE(goal->isFailed);
    EXPECT_FALSE(fishBool("Sad"));
    EXPECT_EQ(game::ScreenState::starsCollected, 3);
    EXPECT_EQ(completes(), 1);
    EXPECT_FALSE(pageShown(GameManager::kLevelFailPage));
}

TEST_F(GoalsTest, LavaPastItsLimitAfterTheWaterWonCompletesOnce) {
    makeLevel(100, 10);
    startPlay();
    // The order matters: the water wins first, and the lava then sets the failed flag beside the
    // success flag instead of replacing it.
    pourWater(50);
    pourLava(6);
    EXPECT_TRUE(goal->isSuccess);
    EXPECT_TRUE(goal->isFailed);
    EXPECT_TRUE(fishBool("Sad"));
    // The validation a second later finds the success and completes; the star sequence's own
    // start later must not count the level again.
    advanceSeconds(1.1);
    EXPECT_EQ(completes(), 1);
    // Enough for the star sequence, which ends about 3.5 s after the win, to reach its own
    // completion attempt.
    advanceSeconds(4);
    EXPECT_EQ(completes(), 1);
    EXPECT_FALSE(pageShown(GameManager::kLevelFailPage));
}

// The two goal flags and the outcome expected from them. Success outweighs failure when both are
// set, and with neither set the level simply goes on.
struct ValidateCase {
    bool failed, success;
    bool fails, completes;
};

class DelayToValidateTest : public GoalsTest, public ::testing::WithParamInterface<ValidateCase> {};

TEST_P(DelayToValidateTest, FlagsDecideBetweenFailAndComplete) {
    const ValidateCase c = GetParam();
    makeLevel(10, 0);
    startPlay();
    goal->isFailed = c.failed;
    goal->isSuccess = c.success;
    // Called directly with the flags set by hand, so no drops and no one second delay are
    // involved. The 0.4 s below only has to cover the 0.3 s before a failure is shown.
    goal->DelayToValidate();
    advanceSeconds(0.4);
    EXPECT_EQ(failureShown(), c.fails);
    EXPECT_EQ(completes(), c.completes ? 1 : 0);
    EXPECT_EQ(game::LevelPlayState::isPause, c.fails || c.completes);
}

INSTANTIATE_TEST_SUITE_P(Flags, DelayToValidateTest,
                         ::testing::Values(ValidateCase{true, false, true, false},
                                           ValidateCase{false, true, false, true},
                                           ValidateCase{true, true, false, true},
                                           ValidateCase{false, false, false, false}));

// --- The drawn pipe.

constexpr Vec2 kOrigin{-3, 0};
// Below the origin, so the default pipe arches; the rising case passes its own end point instead.
constexpr Vec2 kDefaultEnd{0, -2};
constexpr Vec2 kConnect{3, 2};
// One unit above the connection point, so a test can tell whether the spout moved here or stayed
// at the end of the pipe.
constexpr Vec2 kWaterEnd{3, 3};
constexpr Vec2 kNoPipeArea{-3, 4};

// A level with a pipe, its end points, a spout and an area where drawing is forbidden. Helpers
// press and drag in world coordinates and step the world before the result is read.
class PipeTest : public testing_support::LevelPlayFixture {
  protected:
    void makePipeLevel(Vec2 defaultEnd = kDefaultEnd) {
        makeScene(1, [&](GameManager& gm) {
            GameObject* level = gm.levelsList[0].get();
            auto point = [&](const char* name, Vec2 at, GameObject* parent) {
                GameObject* o = world().createObject(name, parent);
                o->transform().setPosition(at);
                return o;
            };
            pipe = point("Pipe", {}, level)->addComponent<PipeConnector>();
            pipe->originPoint = point("Origin", kOrigin, level);
            pipe->defaultEndPoint = point("DefaultEnd", defaultEnd, level);
            // Parent of the connection point. The seal is expected among its children, which is
            // where seals() looks.
            outlet = point("Outlet", {4, 1}, level);
            GameObject* connect = point("Connect", kConnect, outlet);
            // A rotation other than 0, so the test can see that the seal takes it over.
            connect->transform().setRotation(30);
            pipe->pointToConnect = connect;
            pipe->waterEndPoint = point("WaterEnd", kWaterEnd, level);
            GameObject* generator = point("Spout", {}, level);
            spout = generator->addComponent<game::WaterCreator>();
            pipe->waterGenerator = generator;
            line = point("Line", {}, level)->addComponent<engine::LineRenderer>();
            pipe->_line = line;
            pipe->pipeSealRef = engine::TemplateRef("goals/PipeSeal", &templates());
            GameObject* noPipe = point("NoPipe", kNoPipeArea, level);
            // The tag marks the area as forbidden; the box gives it an extent from (-4, 3) to (-2,
            // 5).
            noPipe->setTag("IgnorePipe");
            noPipe->addComponent<engine::BoxCollider>(Vec2{2, 2});
        });
        // The pipe starts with its level, in the frame after the level is shown.
        step();
    }
    void expectDefaultPipe(Vec2 end);

    void press(Vec2 at) {
        pointerDownWorld(at);
        step(2);
    }
    void drag(Vec2 to) {
        pointerMoveWorld(to);
        step(2);
    }
    Vec2 lineEnd() const { return line->points.back(); }
    Vec2 spoutAt() const { return spout->transform().position(); }
    int starsShown() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += scene_.ui->display.stars.at(std::size_t(i))->activeSelf();
        return n;
    }
    int seals() const {
        int n = 0;
        for (GameObject* c : outlet->children()) n += c->name() == "PipeSeal";
        return n;
    }

    PipeConnector* pipe = nullptr;
    game::WaterCreator* spout = nullptr;
    engine::LineRenderer* line = nullptr;
    GameObject* outlet = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(PipeBezierTest, QuadraticBezierPoint) {
    // At t = 0.25 these points give x = 0.375 * 4 + 0.0625 * 8 = 2 and y = 0.375 * 8 = 3.
    const Vec2 p0{0, 0}, p1{4, 8}, p2{8, 0};
    expectNear(PipeConnector::quadraticBezierPoint(0, p0, p1, p2), p0);
    expectNear(PipeConnector::quadraticBezierPoint(1, p0, p1, p2), p2);
    // (1 - t)^2 = 0.5625, 2 (1 - t) t = 0.375, t^2 = 0.0625.
    expectNear(PipeConnector::quadraticBezierPoint(0.25f, p0, p1, p2), {2, 3});
    // The weights at 0.5 are 0.25, 0.5 and 0.25: x = 0.25 + 1.5 + 1.25 = 3 and y = 0.25 - 0.5 +
    // 0.25 = 0.
    expectNear(PipeConnector::quadraticBezierPoint(0.5f, {1, 1}, {3, -1}, {5, 1}), {3, 0});
}

// The default pipe towards `end`, bent 4 units away from the straight line.
void PipeTest::expectDefaultPipe(Vec2 end) {
    makePipeLevel(end);
    ASSERT_EQ(line->positionCount(), 10);
    expectNear(line->points[0], kOrigin);
    expectNear(lineEnd(), end);
    // The pipe bends away from its end: down when the end is higher than the origin, otherwise up.
    // For the end (0, -2) the control point is (-1.5, -1) + (0, 4) = (-1.5, 3).
    const Vec2 bend = end.y > kOrigin.y ? Vec2{0, -4} : Vec2{0, 4};
    const Vec2 control = (kOrigin + end) / 2 + bend;
    // Point i lies at t = (i + 1) / 10, so index 4 is t = 0.5, index 1 is t = 0.2 and index 9 is
    // the end itself. Index 0 is the exception: it sits on the origin, not at t = 0.1.
    expectNear(line->points[4], PipeConnector::quadraticBezierPoint(0.5f, kOrigin, control, end));
    expectNear(line->points[1], PipeConnector::quadraticBezierPoint(0.2f, kOrigin, control, end));
    expectNear(spoutAt(), end);
    // The factor of an unconnected pipe; connecting changes it to -5.
    EXPECT_FLOAT_EQ(spout->velocityFactor, 3);
}

TEST_F(PipeTest, DefaultPipeArchesOverAFallingEnd) {
    expectDefaultPipe(kDefaultEnd);
}

TEST_F(PipeTest, DefaultPipeSagsUnderARisingEnd) {
    expectDefaultPipe({1, 3});
}

TEST_F(PipeTest, DrawsOnlyWhileHeldInsideTheMiddleBandOfTheScreen) {
    makePipeLevel();
    const std::vector<Vec2> untouched = line->points;
    // World y -7 and 7 are 15 % and 85 % of the screen height from the bottom.
    press({1, -7});
    EXPECT_EQ(line->points, untouched);
    drag({1, 7});
    EXPECT_EQ(line->points, untouched);

    // The press began outside the band, but the pointer is still held, so drawing starts once it
    // moves inside.
    drag({1, 0});
    expectNear(lineEnd(), {1, 0});
    expectNear(line->points[0], kOrigin);
    // The drawn pipe bends 4 units to the right of the default one.
    const Vec2 control = (kOrigin + Vec2{1, 0}) / 2 + Vec2{0, 4} + Vec2{4, 0};
    // The control point is (-1, 0) + (0, 4) + (4, 0) = (3, 4), which puts the middle of the pipe
    // at (1, 2).
    expectNear(line->points[4], PipeConnector::quadraticBezierPoint(0.5f, kOrigin, control, {1, 0}));
    expectNear(spoutAt(), {1, 0});

    pointerUpWorld({1, 0});
    step();
    // Inside the band but no longer held, so the end has to stay at (1, 0).
    drag({2, 1});
    expectNear(lineEnd(), {1, 0});
}

TEST_F(PipeTest, OverAnIgnorePipeAreaTheSpoutStopsAndThePipeStays) {
    makePipeLevel();
    press({1, 0});
    EXPECT_TRUE(spout->enabled());
    // The area at y 4 is within the allowed band, so it is the tag that stops the drawing here,
    // not the height.
    drag(kNoPipeArea);
    EXPECT_FALSE(spout->enabled());
    expectNear(lineEnd(), {1, 0});
    expectNear(spoutAt(), {1, 0});
    // Leaving the area with the pointer still held turns the spout on again and lets the pipe
    // follow.
    drag({2, -1});
    EXPECT_TRUE(spout->enabled());
    expectNear(lineEnd(), {2, -1});
}

TEST_F(PipeTest, ConnectsWithinHalfAUnitThenFlowsFiveSecondsAndShowsThreeStars) {
    makePipeLevel();
    LogLines log;
    press({1, 0});
    // 0.6 away is too far. The next drag, by 0.3 on both axes, is about 0.42 away and connects.
    drag(kConnect + Vec2{0.6f, 0});
    EXPECT_FALSE(pipe->connected);
    EXPECT_EQ(seals(), 0);

    drag(kConnect + Vec2{0.3f, 0.3f});
    ASSERT_TRUE(pipe->connected);
    // The end snaps to the connection point itself, not to the pointer's position nearby.
    expectNear(lineEnd(), kConnect);
    ASSERT_EQ(seals(), 1);
    GameObject* seal = outlet->findChild("PipeSeal");
    expectNear(seal->transform().position(), kConnect);
    EXPECT_NEAR(seal->transform().rotation(), 30, 1e-4f);
    expectNear(spoutAt(), kWaterEnd);
    EXPECT_FLOAT_EQ(spout->velocityFactor, -5);

    // Connected: the pipe no longer follows the finger.
    const std::vector<Vec2> connectedPipe = line->points;
    drag({0, -3});
    EXPECT_EQ(line->points, connectedPipe);
    // Passing over the connection point again must not make a second seal.
    drag(kConnect);
    EXPECT_EQ(seals(), 1);

    advanceSeconds(4.8);
    EXPECT_EQ(game::ScreenState::starsCollected, 0);
    EXPECT_EQ(starsShown(), 0);
    // The first star comes with the count at five seconds. The others follow one second apart, not
    // half a second as with the water goal, and the level completes one second after the third.
    advanceSeconds(0.2);
    EXPECT_EQ(game::ScreenState::starsCollected, 3);
    EXPECT_EQ(log.count("starsCollected 3"), 1);
    EXPECT_EQ(starsShown(), 1);
    EXPECT_TRUE(scene_.fish->gameObject().getComponent<engine::Animator>()->getBool("Happy"));
    advanceSeconds(1);
    EXPECT_EQ(starsShown(), 2);
    advanceSeconds(1);
    EXPECT_EQ(starsShown(), 3);
    EXPECT_EQ(game::LevelPlayState::completesCount, 0);
    advanceSeconds(1);
    EXPECT_EQ(game::LevelPlayState::completesCount, 1);
}

TEST_F(PipeTest, LoadsFromContentWithItsFields) {
    engine::ComponentRegistry registry;
    // The template holds engine components as well as goal components, so both sets have to be
    // registered before it is checked or instantiated.
    engine::registerEngineComponents(registry);
    game::registerGoalComponents(registry);
    engine::TemplateLibrary library(registry, templates().paths());
    // check returns a value only when it has a problem to report.
    ASSERT_FALSE(library.check("goals/PipeGoal").has_value());
    engine::LoadResult made = library.instantiate(world(), "goals/PipeGoal");
    ASSERT_TRUE(made.ok());
    auto* loaded = made.root()->getComponent<PipeConnector>();
    ASSERT_NE(loaded, nullptr);
    // The pipes built in code have 10 points, so 6 shows that the value came from the content.
    EXPECT_EQ(loaded->total, 6);
    EXPECT_EQ(loaded->pipeSealRef.path(), "goals/PipeSeal");
    EXPECT_NE(made.root()->getComponent<WaterTrigger>(), nullptr);
    // The pipe draws its line when it starts, which takes one step after it is made.
    step();
    ASSERT_TRUE(loaded->_line);
    // Stops the test on a shorter line, so that index 5 below is within range.
    ASSERT_EQ(loaded->_line->positionCount(), 6);
    expectNear(loaded->_line->points[0], {-3, 0});
    expectNear(loaded->_line->points[5], {2, 1});
}

}  // namespace
