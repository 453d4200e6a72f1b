/*
 * Plays the pipe goal with simulated finger input and checks the line it draws, where its water
 * spout goes and how the level ends. The fixture builds a small level by hand; press and drag then
 * move the pointer and step frames, after which the tests read the line's points and the spout.
 * makePipeLevel has to run first, because the fixture's pointers are null until then. Two tests
 * stand apart: one checks the curve formula alone, and the last loads the goal from its content
 * template.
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
#include "state/LogText.h"
#include "support/LevelPlayFixture.h"
#include "support/LogLines.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using game::GameManager;
using game::PipeConnector;
using game::WaterTrigger;

using testing_support::LogLines;

constexpr Vec2 kOrigin{-3, 0};
constexpr Vec2 kDefaultEnd{0, -2};
// A world position, although Connect hangs under the outlet at {4, 1}: the seal and the pipe's end
// are both expected exactly here.
constexpr Vec2 kConnect{3, 2};
// Kept apart from kConnect, so a spout that merely stayed at the pipe's end would fail the
// connection test.
constexpr Vec2 kWaterEnd{3, 3};
constexpr Vec2 kNoPipeArea{-3, 4};

class PipeTest : public testing_support::LevelPlayFixture {
  protected:
    // Wires every field inside the scene callback, before the pipe starts. The default pipe is
    // already drawn on return, so tests can read its points at once.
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
            outlet = point("Outlet", {4, 1}, level);
            GameObject* connect = point("Connect", kConnect, outlet);
            // A rotation other than zero, so the test can tell that the seal takes it over.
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
            noPipe->setTag("IgnorePipe");
            noPipe->addComponent<engine::BoxCollider>(Vec2{2, 2});
        });
        // The pipe starts with its level, in the frame after the level is shown.
        step();
    }
    void expectDefaultPipe(Vec2 end);

    // Two frames follow each pointer event, so the pipe has reacted by the time a test looks.
    void press(Vec2 at) {
        pointerDownWorld(at);
        step(2);
    }
    void drag(Vec2 to) {
        pointerMoveWorld(to);
        step(2);
    }
    // Needs a drawn line: back() on an empty vector is undefined.
    Vec2 lineEnd() const { return line->points.back(); }
    Vec2 spoutAt() const { return spout->transform().position(); }
    int starsShown() const {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += scene_.ui->display.stars.at(i)->activeSelf();
        return n;
    }
    // Looks at the outlet's direct children only, which is where the pipe is expected to put its
    // seal.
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
    const Vec2 p0{0, 0}, p1{4, 8}, p2{8, 0};
    expectNear(PipeConnector::quadraticBezierPoint(0, p0, p1, p2), p0);
    expectNear(PipeConnector::quadraticBezierPoint(1, p0, p1, p2), p2);
    // (1 - t)^2 = 0.5625, 2 (1 - t) t = 0.375, t^2 = 0.0625.
    expectNear(PipeConnector::quadraticBezierPoint(0.25f, p0, p1, p2), {2, 3});
    // Weights 0.25, 0.5 and 0.25 give x = 0.25 + 1.5 + 1.25 = 3 and y = 0.25 - 0.5 + 0.25 = 0.
    expectNear(PipeConnector::quadraticBezierPoint(0.5f, {1, 1}, {3, -1}, {5, 1}), {3, 0});
}

// The default pipe towards `end`, bent 4 units away from the straight line.
void PipeTest::expectDefaultPipe(Vec2 end) {
    // Builds the level itself, so a test calls this helper instead of makePipeLevel.
    makePipeLevel(end);
    // Stops here on a wrong count, since fixed indexes are read below.
    ASSERT_EQ(line->positionCount(), 10);
    expectNear(line->points[0], kOrigin);
    expectNear(lineEnd(), end);
    const Vec2 bend = end.y > kOrigin.y ? Vec2{0, -4} : Vec2{0, 4};
    // The control point is the midpoint plus the bend. For the end {0, -2} that is {-1.5, -1} +
    // {0, 4} = {-1.5, 3}.
    const Vec2 control = (kOrigin + end) / 2 + bend;
    // The checked points follow t = (i + 1) / 10: index 4 is 0.5, index 1 is 0.2 and the last,
    // index 9, is 1. Index 0 is the exception, as it sits on the origin and not at t = 0.1.
    expectNear(line->points[4], PipeConnector::quadraticBezierPoint(0.5f, kOrigin, control, end));
    expectNear(line->points[1], PipeConnector::quadraticBezierPoint(0.2f, kOrigin, control, end));
    expectNear(spoutAt(), end);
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
    // A copy, because the line's own points change as the pipe is drawn.
    const std::vector<Vec2> untouched = line->points;
    // World y -7 and 7 are 15 % and 85 % of the screen height from the bottom.
    press({1, -7});
    EXPECT_EQ(line->points, untouched);
    drag({1, 7});
    EXPECT_EQ(line->points, untouched);

    // Still the same press: it began outside the band, yet drawing starts once the finger moves
    // inside.
    drag({1, 0});
    expectNear(lineEnd(), {1, 0});
    expectNear(line->points[0], kOrigin);
    // The drawn pipe bends 4 units to the right of the default one.
    const Vec2 control = (kOrigin + Vec2{1, 0}) / 2 + Vec2{0, 4} + Vec2{4, 0};
    // The control point is {-1, 0} + {0, 4} + {4, 0} = {3, 4}, which puts the middle of the curve
    // at {1, 2}.
    expectNear(line->points[4], PipeConnector::quadraticBezierPoint(0.5f, kOrigin, control, {1, 0}));
    expectNear(spoutAt(), {1, 0});

    pointerUpWorld({1, 0});
    step();
    // The pointer moves without being down, so the end stays where the finger was lifted.
    drag({2, 1});
    expectNear(lineEnd(), {1, 0});
}

TEST_F(PipeTest, OverAnIgnorePipeAreaTheSpoutStopsAndThePipeStays) {
    makePipeLevel();
    press({1, 0});
    EXPECT_TRUE(spout->enabled());
    drag(kNoPipeArea);
    EXPECT_FALSE(spout->enabled());
    // The line and the spout's position keep their values from the last drag outside the area;
    // only the spout component is switched off.
    expectNear(lineEnd(), {1, 0});
    expectNear(spoutAt(), {1, 0});
    // Leaving the area resumes both drawing and water within the same press.
    drag({2, -1});
    EXPECT_TRUE(spout->enabled());
    expectNear(lineEnd(), {2, -1});
}

TEST_F(PipeTest, ConnectsWithinHalfAUnitThenFlowsFiveSecondsAndShowsThreeStars) {
    makePipeLevel();
    LogLines log;
    press({1, 0});
    // 0.6 units from the connection point, just too far to connect.
    drag(kConnect + Vec2{0.6f, 0});
    EXPECT_FALSE(pipe->connected);
    EXPECT_EQ(seals(), 0);

    // The distance is sqrt(0.09 + 0.09), about 0.42, so this is inside the half unit.
    drag(kConnect + Vec2{0.3f, 0.3f});
    ASSERT_TRUE(pipe->connected);
    // The end snaps to the connection point, while the finger is at {3.3, 2.3}.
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
    // Holding the finger on the connection point again must not create a second seal.
    drag(kConnect);
    EXPECT_EQ(seals(), 1);

    // The frames stepped by the two drags above count towards the five seconds too. 4.8 s more
    // still falls short, and a further 0.2 s reaches the end.
    advanceSeconds(4.8);
    EXPECT_EQ(game::ScreenState::starsCollected, 0);
    EXPECT_EQ(starsShown(), 0);
    advanceSeconds(0.2);
    // The count jumps to 3 at once, while the stars on screen appear one by one, a second apart.
    EXPECT_EQ(game::ScreenState::starsCollected, 3);
    EXPECT_EQ(log.count(game::LogText::starsCollected + std::string("3")), 1);
    EXPECT_EQ(starsShown(), 1);
    EXPECT_TRUE(scene_.fish->gameObject().getComponent<engine::Animator>()->getBool("Happy"));
    advanceSeconds(1);
    EXPECT_EQ(starsShown(), 2);
    advanceSeconds(1);
    EXPECT_EQ(starsShown(), 3);
    // Completion comes one second after the third star, about 8 s after the pipe connected.
    EXPECT_EQ(game::LevelPlayState::completesCount, 0);
    advanceSeconds(1);
    EXPECT_EQ(game::LevelPlayState::completesCount, 1);
}

TEST_F(PipeTest, LoadsFromContentWithItsFields) {
    engine::ComponentRegistry registry;
    // Both sets of components must be registered before the library checks or instantiates a
    // template that uses them.
    engine::registerEngineComponents(registry);
    game::registerGoalComponents(registry);
    engine::TemplateLibrary library(registry, templates().paths());
    // check returns an optional problem, so an empty result means the template is fine.
    ASSERT_FALSE(library.check("goals/PipeGoal").has_value());
    engine::LoadResult made = library.instantiate(world(), "goals/PipeGoal");
    ASSERT_TRUE(made.ok());
    auto* loaded = made.root()->getComponent<PipeConnector>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->total, 6);
    EXPECT_EQ(loaded->pipeSealRef.path(), "goals/PipeSeal");
    EXPECT_NE(made.root()->getComponent<WaterTrigger>(), nullptr);
    step();
    ASSERT_TRUE(loaded->_line);
    // The template's total of 6 becomes the number of points, against ten for the pipe built by
    // hand.
    ASSERT_EQ(loaded->_line->positionCount(), 6);
    expectNear(loaded->_line->points[0], {-3, 0});
    expectNear(loaded->_line->points[5], {2, 1});
}

}  // namespace
