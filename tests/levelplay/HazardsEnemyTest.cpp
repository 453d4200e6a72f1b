/*
 * Puts an enemy next to pins, lava, thorns, bombs and harmless bodies, and checks when it moves,
 * how it dies and what happens to the thing that touched it. Movement comes from a tween component
 * on the enemy's object, which a linked pin holds or releases and which death stops. The death
 * tests take the sad look appearing as the moment of contact and measure the later steps from
 * there.
 */
#include "HazardsFixture.h"

namespace {

using namespace hazards_test;

// --- Enemy and its pin

TEST_F(HazardsTest, LinkedEnemyMovesOnlyWhileItsPinIsOutAndPauseLeavesItAlone) {
    auto* pin = world().createObject("Pin")->addComponent<game::PinPuller>();
    EnemyParts e = makeEnemy({-3, 3});
    auto* move = e.enemy->gameObject().addComponent<game::PingPongMove>();
    move->endVal = 7;
    move->duration = 10;
    e.enemy->pinLinked.reset(pin);
    auto x = [&] { return e.enemy->transform().position().x; };

    step(30);
    EXPECT_FLOAT_EQ(x(), -3) << "stands still while the pin is in";

    pin->_switch = true;
    step(30);
    const float out = x();
    EXPECT_GT(out, -2.6f) << "moves while the pin is out";

    pin->_switch = false;
    step(30);
    // Thirty moving frames cover more than 0.4, or over 0.013 each, so a tolerance of 0.02 leaves
    // room for about one late frame but not for continued motion.
    EXPECT_NEAR(x(), out, 0.02f) << "stops when the pin goes back in";

    // Paused: the enemy's tweens are neither resumed nor paused.
    game::GameManager::isPause = true;
    pin->_switch = true;
    step(30);
    EXPECT_NEAR(x(), out, 0.02f);
    game::GameManager::isPause = false;
    // The pin is still out, so ending the pause is enough to set the enemy moving; the switch need
    // not change again.
    step(30);
    const float moving = x();
    EXPECT_GT(moving, out + 0.2f);
    game::GameManager::isPause = true;
    pin->_switch = false;
    step(30);
    EXPECT_GT(x(), moving + 0.2f) << "a pause keeps a moving enemy moving";
}

TEST_F(HazardsTest, EnemyWithoutPinMovesFreely) {
    EnemyParts e = makeEnemy({-3, 3});
    auto* move = e.enemy->gameObject().addComponent<game::PingPongMove>();
    move->endVal = 7;
    move->duration = 10;
    step(30);
    EXPECT_GT(e.enemy->transform().position().x, -2.6f);
}

// One deadly contact and its expected outcome. The what text names both the touching object and
// the test case, so it must be unique and hold only characters that googletest accepts in a test
// name.
struct Lethal {
    const char* what;
    int layer;
    const char* tag;
    double deathSeconds;
    const char* effect;
    // When the touching object goes: 0 at once, > 0 that many seconds after the contact, < 0 never.
    double otherGoes;
};

class EnemyDeathTest : public HazardsTest, public ::testing::WithParamInterface<Lethal> {};

TEST_P(EnemyDeathTest, DiesLaterWithTheSadLookBurning) {
    const Lethal& c = GetParam();
    EnemyParts e = makeEnemy({3, 3});
    auto* move = e.enemy->gameObject().addComponent<game::PingPongMove>();
    move->endVal = 8;
    move->duration = 10;
    // Lets the enemy start and settle on its normal look first, so that the sad look showing later
    // can only mean a contact.
    step();
    EXPECT_TRUE(e.normal->activeSelf());
    EXPECT_FALSE(e.sad->activeSelf());

    // The enemy's top is at 3.5 and the ball's lowest point at 3.3, so they overlap at once, and
    // without gravity the ball stays there.
    GameObject* other = ball(c.what, {3, 3.6f}, 0.3f, c.tag, 0);
    other->setLayer(c.layer);
    if (std::string(c.tag) == "Bomb") other->addComponent<game::Bomb>();
    Ref<GameObject> otherRef(other);
    Ref<GameObject> enemyRef(&e.enemy->gameObject());

    ASSERT_TRUE(stepUntil([&] { return e.sad->activeSelf(); }, 1));
    const double hit = clock().time();
    EXPECT_FALSE(e.normal->activeSelf());
    EXPECT_TRUE(e.enemy->burnStarted);
    EXPECT_EQ(live(c.effect).size(), 1u);
    // Lava is already gone in the frame of the contact, while the thorn and the bomb are still
    // there.
    EXPECT_EQ(bool(otherRef), c.otherGoes != 0);

    const float stoppedAt = e.enemy->transform().position().x;
    stepTo(hit + 0.5);
    EXPECT_FLOAT_EQ(e.enemy->transform().position().x, stoppedAt) << "movement stopped where it stood";
    EXPECT_LT(e.sadSprite->color().g, 0.8f) << "the sad look burns toward red";
    EXPECT_FLOAT_EQ(e.sadSprite->color().r, 1);
    EXPECT_EQ(live(c.effect).size(), 1u) << "one effect for the one thing that killed it";

    stepTo(hit + c.deathSeconds - 0.05);
    EXPECT_TRUE(enemyRef);
    // Only the lava row is skipped. The bomb, due at 1 second like the enemy, must still exist at
    // 0.95.
    if (c.otherGoes != 0) {
        EXPECT_TRUE(otherRef);
    }
    stepTo(hit + c.deathSeconds + 0.05);
    EXPECT_FALSE(enemyRef);
    EXPECT_EQ(bool(otherRef), c.otherGoes < 0);
}

// Lava is told by its layer, having no tag of its own, while the thorn and the bomb sit on layer 0
// and are told by their tags.
INSTANTIATE_TEST_SUITE_P(Contacts, EnemyDeathTest,
                         ::testing::Values(Lethal{"Lava", 11, "Untagged", 4, "LavaFx", 0},
                                           Lethal{"Thorn", 0, "Thorn", 4, "LavaFx", -1},
                                           Lethal{"Bomb", 0, "Bomb", 1, "BlastFx", 1}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

TEST_F(HazardsTest, EnemyIgnoresHarmlessBodies) {
    EnemyParts e = makeEnemy({3, 3});
    Ref<GameObject> enemyRef(&e.enemy->gameObject());
    ball("Water", {3, 3.6f}, 0.3f, "DynamicParticle", 0)->setLayer(9);
    step(60 * 5);
    EXPECT_TRUE(enemyRef);
    EXPECT_TRUE(e.normal->activeSelf());
    EXPECT_FALSE(e.enemy->burnStarted);
}

TEST_F(HazardsTest, LavaAfterAThornDoesNotPutTheDeathOff) {
    EnemyParts e = makeEnemy({3, 3});
    Ref<GameObject> enemyRef(&e.enemy->gameObject());
    ball("Thorn", {3, 3.6f}, 0.3f, "Thorn", 0);
    ASSERT_TRUE(stepUntil([&] { return e.sad->activeSelf(); }, 1));
    const double hit = clock().time();
    stepTo(hit + 2);
    // The drop reaches x = 2.7, past the enemy's left edge at 2.5, and stays clear of the thorn
    // above.
    GameObject* lava = ball("Lava", {2.4f, 3}, 0.3f, "Untagged", 0);
    lava->setLayer(11);
    Ref<GameObject> lavaRef(lava);
    step(3);
    EXPECT_FALSE(lavaRef) << "the lava drop still burns away";
    // Counted from the thorn, the death falls at 4 seconds. Had the lava restarted the delay, it
    // would come at about 6 and the enemy would still be here.
    stepTo(hit + 4.05);
    EXPECT_FALSE(enemyRef);
}

}  // namespace
