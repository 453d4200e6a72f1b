// Objects that are dragged say so, as a player meets them on the shipped levels: a hand shows the
// drag until the player has dragged once, the object lights up while held, and a tap on a pin that
// only drags wiggles it instead of doing nothing.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "levelplay/DragCue.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PipeConnector.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/LevelScript.h"

namespace flow_test {
namespace {

using engine::Vec2;

constexpr int kChuteLevel = 8;
constexpr int kPipeLevel = 6;

class DragCueTest : public FlowSceneTest {
  protected:
    // Starts the scene at the given level and returns once it is in play. The game opens at the
    // level saved in challengesDone, so that is written before the scene loads; for level 1
    // nothing is written and the store stays as it is. A fish collection page over the level is
    // left first, without recording.
    void openLevel(int level) {
        if (level != 1) game::Prefs::set(game::SavedKeys::challengesDone, level);
        loadScene("MainGame_New");
        step();
        ASSERT_TRUE(leavePageOverLevel(false));
        advanceSeconds(1.2);
        ASSERT_TRUE(game::LevelPlayState::gameActive);
    }
    // False also when no level is loaded or the level holds no such object, so it does not tell a
    // hidden hand from one that was never there.
    bool handShown() {
        engine::GameObject* level = testing_support::currentLevel();
        engine::GameObject* hand = level ? level->findDescendant(game::DragCue::kHandName) : nullptr;
        return hand && hand->activeInHierarchy();
    }
    engine::GameObject& chute() {
        engine::GameObject* o = testing_support::currentLevel()->findDescendant("Chute");
        EXPECT_NE(o, nullptr);
        return *o;
    }
    // Starts a drag at a canvas point. The point stays in pointer, from which moveBy() and
    // release() go on, so the order is press, moves, release. Each of them steps once, which gives
    // each event a frame of its own.
    void press(Vec2 canvas) {
        pointer = canvas;
        runtime().input().injectPointerDown(pointer);
        step();
    }
    // Moves add up: a press at (540, 1100) followed by {30, 0} puts the pointer at (570, 1100),
    // and release() lets go there.
    void moveBy(Vec2 pixels) {
        pointer += pixels;
        runtime().input().injectPointerMove(pointer);
        step();
    }
    void release() {
        runtime().input().injectPointerUp(pointer);
        step();
    }
    // The sum of the three channels without alpha, so the 0.1 the tests ask for is a rise in the
    // total, not in each channel.
    static float brightness(engine::Color c) { return c.r + c.g + c.b; }

    Vec2 pointer{};
};

TEST_F(DragCueTest, TheChuteShowsTheHandUntilDraggedOnceAndLightsUpWhileHeld) {
    openLevel(kChuteLevel);
    ASSERT_TRUE(handShown()) << "a first meeting with a drag shows the hand";
    auto& shape = *chute().getComponent<engine::ShapeRenderer>();
    const engine::Color rest = shape.color();

    press(*testing_support::levelObjectOnCanvas("Chute"));
    moveBy({-40, 20});
    EXPECT_FALSE(handShown()) << "the hand goes once the player drags";
    EXPECT_GT(brightness(shape.color()), brightness(rest) + 0.1f) << "held, the chute lights up";
    moveBy({-40, 20});
    release();
    EXPECT_EQ(shape.color(), rest) << "let go, its own colour again";
    EXPECT_TRUE(game::Prefs::get(game::SavedKeys::dragLearned));

    // The next meeting: the player knows, no hand.
    relaunch();
    // Saved values outlive relaunch(), so dragLearned from the first drag is what keeps the hand
    // away here.
    openLevel(kChuteLevel);
    EXPECT_FALSE(handShown());
}

TEST_F(DragCueTest, ATapOnTheChuteWigglesItAndLeavesItWhereItWas) {
    openLevel(kChuteLevel);
    engine::GameObject& pin = chute();
    auto& shape = *pin.getComponent<engine::ShapeRenderer>();
    const Vec2 at = pin.transform().position();
    // The wiggle shows in the shape's drawing offset, not in the transform, so the two are
    // compared separately.
    const Vec2 restOffset = shape.offset;

    tapCanvas(*testing_support::levelObjectOnCanvas("Chute"));
    float widest = 0;
    // The condition is never true, so this runs its full time and samples the offset after each
    // check. The extra 0.2 s lets the wiggle end before the rest position is compared.
    advanceUntil(
        [&] {
            widest = std::max(widest, (shape.offset - restOffset).length());
            return false;
        },
        game::DragCue::kWiggleSeconds + 0.2);
    EXPECT_GT(widest, 0.05f) << "the tap is answered by a wiggle";
    EXPECT_NEAR((shape.offset - restOffset).length(), 0, 1e-4f) << "the wiggle ends at rest";
    EXPECT_NEAR((pin.transform().position() - at).length(), 0, 1e-4f) << "a tap does not move the chute";
}

TEST_F(DragCueTest, ThePipeShowsTheHandAndLightsUpWhileDrawn) {
    openLevel(kPipeLevel);
    ASSERT_TRUE(handShown());
    auto* pipe = testing_support::currentLevel()->getComponentInChildren<game::PipeConnector>();
    ASSERT_NE(pipe, nullptr);
    ASSERT_TRUE(pipe->_line);
    const engine::Color rest = pipe->_line->color();

    press({540, 1100});
    moveBy({30, 0});
    EXPECT_FALSE(handShown());
    EXPECT_GT(brightness(pipe->_line->color()), brightness(rest) + 0.1f);
    release();
    step();
    EXPECT_EQ(pipe->_line->color(), rest);
}

}  // namespace
}  // namespace flow_test
