/*
 * Drops bombs and stones onto other bodies and checks what breaks, what survives and when each
 * object goes. The tests share one pattern: build the bodies, step until the first visible sign of
 * contact, note the clock as the hit time, then step to moments just before and just after each
 * expected change. Objects that may be destroyed are watched through Ref, which tests false once
 * its object is gone, because a raw pointer could not be asked that.
 */
#include "HazardsFixture.h"

namespace {

using namespace hazards_test;

// --- Bombs

TEST_F(HazardsTest, BombPairMakesTwoBlastsAndGoesOneSecondLater) {
    // The top bomb bounces, touching the other more than once before they go.
    box("Floor", {4, 1.5f}, {4, 1}, BodyType::Static);
    // The floor's top is at 1.5 + 0.5 = 2, so a ball of radius 0.3 centred at 2.3 starts resting
    // on it, while the high bomb has 3.5 - 2.3 - 0.6 = 0.6 to fall before they touch.
    GameObject* low = ball("LowBomb", {4, 2.3f}, 0.3f, "Bomb");
    GameObject* high = ball("HighBomb", {4, 3.5f}, 0.3f, "Bomb");
    high->getComponent<engine::CircleCollider>()->setRestitution(0.7f);
    low->addComponent<game::Bomb>();
    high->addComponent<game::Bomb>();
    Ref<GameObject> lowRef(low), highRef(high);

    ASSERT_TRUE(stepUntil([&] { return !live("BlastFx").empty(); }, 2));
    const double hit = clock().time();
    // Positions are read in the frame the blasts appear, since the bombs go on moving for the
    // second they have left.
    const Vec2 lowAt = low->transform().position(), highAt = high->transform().position();
    auto blasts = live("BlastFx");
    ASSERT_EQ(blasts.size(), 2u);
    auto near = [&](Vec2 p) {
        return std::any_of(blasts.begin(), blasts.end(),
                           [&](GameObject* b) { return (b->transform().position() - p).length() < 0.2f; });
    };
    EXPECT_TRUE(near(lowAt)) << "a blast where the low bomb is";
    EXPECT_TRUE(near(highAt)) << "a blast where the high bomb is";

    stepTo(hit + 0.95);
    EXPECT_TRUE(lowRef);
    EXPECT_TRUE(highRef);
    // Still two, although the bombs have bounced against each other since: a repeated contact must
    // not add a blast. The copies last 3 seconds, so an extra one would still be there to count.
    EXPECT_EQ(live("BlastFx").size(), 2u);
    stepTo(hit + 1.05);
    EXPECT_FALSE(lowRef);
    EXPECT_FALSE(highRef);
}

TEST_F(HazardsTest, BombIgnoresOtherBodies) {
    // The glass tag matters to stones, which break such a box, but a bomb must not react to it.
    box("Floor", {4, 1.5f}, {4, 1}, BodyType::Static, "Glass");
    GameObject* bomb = ball("Bomb", {4, 2.3f}, 0.3f, "Bomb");
    bomb->addComponent<game::Bomb>();
    Ref<GameObject> bombRef(bomb);
    step(120);
    EXPECT_TRUE(bombRef);
    EXPECT_TRUE(live("BlastFx").empty());
}

// --- Stones, glass, wood and buttons

TEST_F(HazardsTest, StoneBreaksGlassWoodAndGoesOn) {
    // This box keeps the default tag, unlike the pane in the next test, so it is the name that
    // presents it as glass wood.
    GameObject* plank = box("Glass wood 2", {3, 2}, {3, 0.3f}, BodyType::Static);
    auto* plankSprite = plank->addComponent<engine::SpriteRenderer>();
    auto* plankFx = idleEffect(plank, "Splinters");
    auto* plankCollider = plank->getComponent<engine::BoxCollider>();
    Ref<GameObject> plankRef(plank);
    GameObject* stone = ball("Stone", {3, 3}, 0.3f, "Stone");
    stone->addComponent<game::Stone>();
    Ref<GameObject> stoneRef(stone);

    // The collider going off is the sign of the hit. The object itself stays for another 2
    // seconds, hidden, with its splinters playing.
    ASSERT_TRUE(stepUntil([&] { return !plankCollider->enabled(); }, 2));
    const double hit = clock().time();
    EXPECT_FALSE(plankSprite->enabled());
    EXPECT_TRUE(plankFx->isPlaying());

    stepTo(hit + 1.9);
    EXPECT_TRUE(plankRef);
    EXPECT_LT(stone->transform().position().y, 1.0f) << "the stone falls on through";
    stepTo(hit + 2.05);
    EXPECT_FALSE(plankRef);
    // Three seconds is past both delays after which a stone goes in the other tests, 1 second for
    // glass and 2 for wood.
    stepTo(hit + 3);
    EXPECT_TRUE(stoneRef) << "glass wood does not break the stone";
}

TEST_F(HazardsTest, StoneBreaksGlassAndVanishesASecondLaterWithItsParticlesPlaying) {
    GameObject* glass = box("Pane", {3, 2}, {3, 0.3f}, BodyType::Static, "Glass");
    auto* glassCollider = glass->getComponent<engine::BoxCollider>();
    auto* glassFx = idleEffect(glass, "Shards");
    Ref<GameObject> glassRef(glass);
    GameObject* stone = ball("Stone", {3, 3}, 0.3f, "Stone");
    auto* stoneFx = idleEffect(stone, "Dust");
    auto* s = stone->addComponent<game::Stone>();
    Ref<GameObject> stoneRef(stone);
    Ref<GameObject> dustRef(&stoneFx->gameObject());
    // The test never sets particles, so this frame is where the stone finds the effect on its
    // child by itself. It has to happen before the contact.
    step();
    EXPECT_EQ(s->particles.get(), stoneFx);

    ASSERT_TRUE(stepUntil([&] { return !glassCollider->enabled(); }, 2));
    const double hit = clock().time();
    EXPECT_TRUE(glassFx->isPlaying());

    stepTo(hit + 0.7);
    EXPECT_EQ(stoneFx->gameObject().parent(), stone);
    EXPECT_FALSE(stoneFx->isPlaying());
    stepTo(hit + 0.8);
    // The dust must leave its parent before the stone goes at 1 second, otherwise it would be
    // destroyed along with it.
    EXPECT_NE(stoneFx->gameObject().parent(), stone) << "set free before the stone goes";
    EXPECT_TRUE(stoneFx->isPlaying());
    stepTo(hit + 0.95);
    EXPECT_TRUE(stoneRef);
    stepTo(hit + 1.05);
    EXPECT_FALSE(stoneRef);
    // An assertion that stops the test, because the next line reads stoneFx, which dangles if the
    // dust object is gone.
    ASSERT_TRUE(dustRef);
    EXPECT_TRUE(stoneFx->isPlaying());
    stepTo(hit + 2.05);
    EXPECT_FALSE(glassRef);
    // The dust goes 1.5 seconds after the stone, which itself goes at 1, so the change is expected
    // at 2.5 and is checked at 2.45 and 2.55.
    stepTo(hit + 1 + 1.5 - 0.05);
    EXPECT_TRUE(dustRef);
    stepTo(hit + 1 + 1.5 + 0.05);
    EXPECT_FALSE(dustRef);
}

TEST_F(HazardsTest, PinShovesStoneAlongItsRight) {
    // Gravity is 0, so the shove is the only source of speed and the velocity can still be
    // compared ten frames later. Taking 30 as degrees, right is about (0.87, 0.5) and the expected
    // velocity about (2.6, 1.5).
    GameObject* stone = ball("Stone", {3, 4}, 0.3f, "Stone", 0);
    stone->transform().setRotation(30);
    stone->addComponent<game::Stone>()->velocityOnHit = 3;
    const Vec2 right = stone->transform().right();
    // Touching the stone from behind.
    box("Pin", Vec2{3, 4} - right * 0.5f, {0.5f, 0.5f}, BodyType::Kinematic, "Pin");

    auto* body = stone->getComponent<engine::Rigidbody>();
    ASSERT_TRUE(stepUntil([&] { return body->velocity().length() > 1; }, 1));
    step(10);
    EXPECT_NEAR(body->velocity().x, right.x * 3, 0.05f);
    EXPECT_NEAR(body->velocity().y, right.y * 3, 0.05f);
}

TEST_F(HazardsTest, WoodFallsWhenAStoneHitsItAndTheStoneBreaksUpTwoSecondsLater) {
    GameObject* wood = box("Plank", {3, 2}, {3, 0.3f}, BodyType::Kinematic);
    wood->addComponent<game::Wood>();
    auto* woodBody = wood->getComponent<engine::Rigidbody>();
    GameObject* stone = ball("Stone", {3, 3}, 0.3f, "Stone");
    stone->addComponent<game::Stone>();
    Ref<GameObject> stoneRef(stone);

    step(20);
    EXPECT_TRUE(woodBody->isKinematic()) << "held until the stone arrives";
    ASSERT_TRUE(stepUntil([&] { return !woodBody->isKinematic(); }, 2));
    const double hit = clock().time();
    stepTo(hit + 1);
    EXPECT_LT(wood->transform().position().y, 1.5f) << "the plank falls";
    // Wood gives the stone 2 seconds, twice what glass does, so it must still exist here.
    stepTo(hit + 1.95);
    EXPECT_TRUE(stoneRef);
    stepTo(hit + 2.05);
    EXPECT_FALSE(stoneRef);
}

TEST_F(HazardsTest, TriggerButtonPressedOnlyByAStoneFreesItsBody) {
    GameObject* button = box("Button", {3, 2}, {3, 0.3f}, BodyType::Static);
    auto* sprite = button->addComponent<engine::SpriteRenderer>("button_up.svg");
    auto* trigger = button->addComponent<game::TriggerButton>();
    trigger->buttonPressed = "button_down.svg";
    GameObject* gate = box("Gate", {6, 5}, {1, 1}, BodyType::Kinematic);
    trigger->bodyToActive.reset(gate->getComponent<engine::Rigidbody>());

    // The button spans x from 1.5 to 4.5, so the rock at 2 and the stone at 4 both land on it, too
    // far apart to touch each other.
    ball("Rock", {2, 3}, 0.3f);  // not a stone
    step(60);
    EXPECT_FALSE(trigger->pressed());
    EXPECT_EQ(sprite->sprite, "button_up.svg");
    EXPECT_FLOAT_EQ(gate->transform().position().y, 5);

    GameObject* stone = ball("Stone", {4, 3}, 0.3f, "Stone");
    stone->addComponent<game::Stone>();
    ASSERT_TRUE(stepUntil([&] { return trigger->pressed(); }, 2));
    EXPECT_EQ(sprite->sprite, "button_down.svg");
    EXPECT_FALSE(trigger->bodyToActive->isKinematic());
    step(30);
    EXPECT_LT(gate->transform().position().y, 4.8f) << "the freed body falls";
}

}  // namespace
