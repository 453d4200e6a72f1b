// How far from a pin a press still belongs to it, and which pin takes a press two could answer.
#include "PinsFixture.h"
#include "engine/render/ShapeRenderer.h"
#include "levelplay/PinHitArea.h"
#include "state/LogText.h"

namespace {

using namespace pins_test;
using game::PinHitArea;

constexpr float kPixel = 1.0f / 96.0f;  // the fixture's camera: 96 px per unit

TEST_F(PinsTest, APressAnswersWithinThePinsReachAndNoFurther) {
    struct Case {
        const char* what;
        float thickness;  // world units across the pin
        float offPixels;  // from its long side
        bool pulls;
    };
    // A pin 96 px thick reaches 32 px beyond it; a 24 px one reaches (112 - 24) / 2 = 44 px, so
    // its whole area is 112 px across.
    const Case cases[] = {
        {"thick pin, 8 px off", 1.0f, 8, true},    {"thick pin, 30 px off", 1.0f, 30, true},
        {"thick pin, 36 px off", 1.0f, 36, false}, {"thin pin, 42 px off", 0.25f, 42, true},
        {"thin pin, 48 px off", 0.25f, 48, false},
    };
    float x = -8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PinPuller* pin = puller({x, 0}, {x, 5});
        pin->gameObject().getComponent<engine::BoxCollider>()->setSize({1.0f, c.thickness});
        engine::ShapeRenderer::box(pin->gameObject(), {1.0f, c.thickness}, engine::Color::white());
        step();
        tap({x, c.thickness / 2 + c.offPixels * kPixel});
        EXPECT_EQ(pin->pinTriggered, c.pulls);
        x += 4;
    }
}

TEST_F(PinsTest, APressBetweenTwoPinsGoesToTheNearerOnly) {
    // 48 px apart: a press in the gap is within reach of both.
    PinPuller* left = puller({0, 0}, {0, 5});
    PinPuller* right = puller({1.5f, 0}, {1.5f, 5});
    step();

    tap({0.5f + 20 * kPixel, 0});
    EXPECT_TRUE(left->_switch);
    EXPECT_FALSE(right->pinTriggered);

    tap({1.0f - 12 * kPixel, 0});
    EXPECT_TRUE(right->_switch);
    EXPECT_TRUE(left->_switch) << "the left pin stays out";
    EXPECT_EQ(logCount(game::LogText::pinPulled), 2);
}

TEST_F(PinsTest, AFrozenPinLeavesThePressToItsNeighbour) {
    PinPuller* frozen = puller({0, 0}, {0, 5});
    PinPuller* near = puller({1.5f, 0}, {1.5f, 5});
    step();
    frozen->FreezeTo(true);

    // 18 px from the frozen pin, 30 px from its neighbour.
    tap({1.0f - 30 * kPixel, 0});
    EXPECT_TRUE(near->_switch);
    EXPECT_EQ(logCount(game::LogText::pinPulled), 1);
}

}  // namespace
