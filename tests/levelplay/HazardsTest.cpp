/*
 * Runs timed components on the fixture's world and clock: a self-removal timer, a spin, a
 * back-and-forth move, a scrolling texture and a scale pulse. The tests build objects in code,
 * step to chosen times and compare the state with values worked out from speed and duration. The
 * margins allow for time moving in whole frames. Two tests stop the clock through its time scale
 * and set it back to 1 at the end.
 */
#include "HazardsFixture.h"

namespace {

using namespace hazards_test;

// --- Timers and scenery movers

TEST_F(HazardsTest, AutoDestroyRemovesItsObjectAfterItsDuration) {
    struct Case {
        float duration;  // < 0: the default
        double expected;
    };
    // The -1 leaves the component's duration untouched, so the second case pins its default of 5
    // s. For 2 s the object must live at 1.95 s and be gone at 2.05 s.
    for (Case c : {Case{2.0f, 2.0}, Case{-1, 5.0}}) {
        GameObject* o = world().createObject("Effect");
        auto* d = o->addComponent<game::AutoDestroy>();
        if (c.duration >= 0) d->duration = c.duration;
        // The Ref turns false once the object is destroyed, so the test can ask about it without
        // touching the raw pointer.
        Ref<GameObject> ref(o);
        const double start = clock().time();
        stepTo(start + c.expected - 0.05);
        EXPECT_TRUE(ref) << c.expected;
        stepTo(start + c.expected + 0.05);
        EXPECT_FALSE(ref) << c.expected;
    }
}

TEST_F(HazardsTest, RotatorStartsAfterItsDelayAndNeverStops) {
    GameObject* blade = world().createObject("Blade");
    auto* r = blade->addComponent<game::Rotator>();
    r->rotationSpeed = 2;  // 100 degrees a second
    r->Axis = {0, 0, 1};
    r->beginDelay = 2;
    GameObject* idle = world().createObject("Idle");
    auto* still = idle->addComponent<game::Rotator>();
    still->rotationSpeed = 2;
    still->Axis = {0, 0, 1};
    // This flag alone keeps the rotator disabled, as no game is started here.
    still->gameDependent = true;
    GameObject* back = world().createObject("Back");
    auto* reverse = back->addComponent<game::Rotator>();
    // Speed 1 is 50 degrees a second and the axis has z -1, so 5 s without a delay give -250. The
    // angle is not wrapped into 0 to 360.
    reverse->rotationSpeed = 1;
    reverse->Axis = {1, 1, -1};

    const double start = clock().time();
    stepTo(start + 1.9);
    EXPECT_FALSE(r->_enabled);
    EXPECT_FLOAT_EQ(blade->transform().rotation(), 0);
    stepTo(start + 3);
    EXPECT_TRUE(r->_enabled);
    EXPECT_NEAR(blade->transform().rotation(), 100, 4);
    stepTo(start + 5);
    EXPECT_NEAR(blade->transform().rotation(), 300, 4);
    EXPECT_NEAR(back->transform().rotation(), -250, 4) << "turns the other way, from the start";
    EXPECT_FLOAT_EQ(idle->transform().rotation(), 0);
    EXPECT_FALSE(still->_enabled);
    EXPECT_FLOAT_EQ(still->delay, 0);

    // Game time: a paused game holds it.
    clock().setTimeScale(0);
    const float held = blade->transform().rotation();
    step(30);
    EXPECT_FLOAT_EQ(blade->transform().rotation(), held);
    clock().setTimeScale(1);
}

TEST_F(HazardsTest, PingPongMoveGoesToItsEndAndBackLinearly) {
    GameObject* o = world().createObject("Cloud");
    o->transform().setPosition({1, 7});
    auto* m = o->addComponent<game::PingPongMove>();
    m->endVal = 4;
    m->duration = 1;
    // The way runs from the object's own x 1 to 4, 3 units a second: 2.5 after half a second, 4
    // after one, back at 1 after two.
    step();  // starts; the tween moves from the next frame
    const double start = clock().time();
    const std::vector<std::pair<double, float>> samples = {{0.5, 2.5f}, {1.0, 4.0f}, {1.5, 2.5f},
                                                           {2.0, 1.0f}, {2.5, 2.5f}, {3.0, 4.0f}};
    for (auto [t, x] : samples) {
        stepTo(start + t);
        EXPECT_NEAR(o->transform().position().x, x, 0.06f) << "at " << t << " s";
        EXPECT_FLOAT_EQ(o->transform().position().y, 7);
    }
}

TEST_F(HazardsTest, TileOffsetMoveScrollsOnGameTime) {
    GameObject* o = world().createObject("Belt");
    auto* sprite = o->addComponent<engine::SpriteRenderer>();
    auto* t = o->addComponent<game::TileOffsetMove>();
    t->thisMat.reset(sprite);
    t->speed = 0.5f;
    // This field is both the starting offset and the running total: 0.25 + 0.5 * 2 = 1.25, not
    // wrapped at 1.
    t->offsetChange = 0.25f;
    advanceSeconds(2);
    EXPECT_NEAR(t->offsetChange, 1.25f, 0.01f);
    EXPECT_FLOAT_EQ(t->textureOffset().x, t->offsetChange);
    EXPECT_FLOAT_EQ(t->textureOffset().y, 0);
    EXPECT_FLOAT_EQ(sprite->textureOffset.x, t->offsetChange) << "the sprite draws the scrolled offset";
    clock().setTimeScale(0);
    const float held = t->offsetChange;
    step(30);
    EXPECT_FLOAT_EQ(t->offsetChange, held);
    clock().setTimeScale(1);
}

struct Pulse {
    const char* what;
    int button;  // 0 none, 1 interactable, 2 not interactable at start (switched on later)
    bool pulses;
};

class ScaleTweenTest : public HazardsTest, public ::testing::WithParamInterface<Pulse> {};

TEST_P(ScaleTweenTest, PulsesUnlessAButtonCannotBePressedAtStart) {
    const Pulse& c = GetParam();
    GameObject* o = world().createObject(c.what);
    engine::Button* button = c.button ? o->addComponent<engine::Button>() : nullptr;
    if (button) button->setInteractable(c.button == 1);
    auto* pulse = o->addComponent<game::ScaleTween>();
    pulse->endScale = 1.5f;
    pulse->duration = 1;
    step();
    // Switching the button on after the first frame must not start a pulse, since only its state
    // at the start counts.
    if (button) button->setInteractable(true);
    EXPECT_EQ(pulse->pulsing(), c.pulses);

    const double start = clock().time();
    float biggest = 0;
    // The peak is gathered over the whole first second, because no single frame has to land
    // exactly on it.
    while (clock().time() < start + 1.0) {
        step();
        biggest = std::max(biggest, o->transform().localScale().x);
    }
    stepTo(start + 2.0);
    const float back = o->transform().localScale().x;
    if (c.pulses) {
        EXPECT_NEAR(biggest, 1.5f, 0.02f);
        EXPECT_NEAR(back, 1.0f, 0.02f) << "and back";
        EXPECT_FLOAT_EQ(o->transform().localScale().y, back);
    } else {
        EXPECT_FLOAT_EQ(biggest, 1);
        EXPECT_FLOAT_EQ(back, 1);
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Targets, ScaleTweenTest,
                         ::testing::Values(Pulse{"Highlight", 0, true}, Pulse{"PlayButton", 1, true},
                                           Pulse{"LockedButton", 2, false}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

}  // namespace
