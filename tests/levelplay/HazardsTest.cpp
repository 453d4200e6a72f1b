#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "levelplay/AutoDestroy.h"
#include "levelplay/Bomb.h"
#include "levelplay/Enemy.h"
#include "levelplay/GameManager.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PingPongMove.h"
#include "levelplay/Rotator.h"
#include "levelplay/ScaleTween.h"
#include "levelplay/Stone.h"
#include "levelplay/TileOffsetMove.h"
#include "levelplay/TriggerButton.h"
#include "levelplay/Wood.h"
#include "support/LevelPlayFixture.h"

namespace {

using engine::BodyType;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

// Hazards on their own, away from the fixture's fish at (0, -5). The level controller is there
// for its effect templates, whose copies are counted by name.
class HazardsTest : public testing_support::LevelPlayFixture {
  protected:
    void SetUp() override {
        makeScene(1, [this](game::GameManager& gm) {
            gm.lavaEffect.reset(effectTemplate("LavaFx"));
            gm.blastEffect.reset(effectTemplate("BlastFx"));
        });
    }

    engine::ParticleEffect* effectTemplate(const std::string& copyName) {
        GameObject* o = world().createObject(copyName + "Template");
        o->setActive(false);
        engine::ParticleTemplate t;
        t.name = copyName;
        t.lifetimeMin = t.lifetimeMax = 3;  // copies outlive the checks
        t.playOnStart = false;
        return o->addComponent<engine::ParticleEffect>(t);
    }

    std::vector<GameObject*> live(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : world().objects())
            if (o->name() == name && !o->isDestroyed()) out.push_back(o);
        return out;
    }

    GameObject* box(const std::string& name, Vec2 at, Vec2 size, BodyType type,
                    const std::string& tag = "Untagged") {
        GameObject* o = world().createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        if (type != BodyType::Static) o->addComponent<engine::Rigidbody>(type);
        o->addComponent<engine::BoxCollider>(size);
        return o;
    }

    GameObject* ball(const std::string& name, Vec2 at, float radius, const std::string& tag = "Untagged",
                     float gravity = 1) {
        GameObject* o = world().createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<engine::Rigidbody>()->setGravityScale(gravity);
        o->addComponent<engine::CircleCollider>(radius);
        return o;
    }

    // A particle effect that waits to be played, on a child.
    engine::ParticleEffect* idleEffect(GameObject* parent, const std::string& name) {
        GameObject* o = world().createObject(name, parent);
        engine::ParticleTemplate t;
        t.lifetimeMin = t.lifetimeMax = 3;
        t.playOnStart = false;
        return o->addComponent<engine::ParticleEffect>(t);
    }

    struct EnemyParts {
        game::Enemy* enemy;
        GameObject* normal;
        GameObject* sad;
        engine::SpriteRenderer* sadSprite;
    };
    // A kinematic enemy with both looks, both shown until it starts.
    EnemyParts makeEnemy(Vec2 at) {
        GameObject* o = box("Enemy", at, {1, 1}, BodyType::Kinematic, "Enemy");
        GameObject* normal = world().createObject("Normal", o);
        normal->addComponent<engine::SpriteRenderer>();
        GameObject* sad = world().createObject("Sad", o);
        auto* sadSprite = world().createObject("Face", sad)->addComponent<engine::SpriteRenderer>();
        auto* enemy = o->addComponent<game::Enemy>();
        enemy->normal.reset(normal);
        enemy->sad.reset(sad);
        enemy->burnClr = {1, 0, 0, 1};
        return {enemy, normal, sad, sadSprite};
    }

    // Frames until the condition holds (at most `seconds`); false if it never did.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
        const double end = clock().time() + seconds;
        while (!done()) {
            if (clock().time() > end) return false;
            step();
        }
        return true;
    }
    void stepTo(double time) {
        while (clock().time() < time - 1e-9) step();
    }
};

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
    EXPECT_NEAR(x(), out, 0.02f) << "stops when the pin goes back in";

    // Paused: the enemy's tweens are neither resumed nor paused.
    game::GameManager::isPause = true;
    pin->_switch = true;
    step(30);
    EXPECT_NEAR(x(), out, 0.02f);
    game::GameManager::isPause = false;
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
    step();
    EXPECT_TRUE(e.normal->activeSelf());
    EXPECT_FALSE(e.sad->activeSelf());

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
    EXPECT_EQ(bool(otherRef), c.otherGoes != 0);

    const float stoppedAt = e.enemy->transform().position().x;
    stepTo(hit + 0.5);
    EXPECT_FLOAT_EQ(e.enemy->transform().position().x, stoppedAt) << "movement stopped where it stood";
    EXPECT_LT(e.sadSprite->color().g, 0.8f) << "the sad look burns toward red";
    EXPECT_FLOAT_EQ(e.sadSprite->color().r, 1);
    EXPECT_EQ(live(c.effect).size(), 1u) << "one effect for the one thing that killed it";

    stepTo(hit + c.deathSeconds - 0.05);
    EXPECT_TRUE(enemyRef);
    if (c.otherGoes != 0) {
        EXPECT_TRUE(otherRef);
    }
    stepTo(hit + c.deathSeconds + 0.05);
    EXPECT_FALSE(enemyRef);
    EXPECT_EQ(bool(otherRef), c.otherGoes < 0);
}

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
    GameObject* lava = ball("Lava", {2.4f, 3}, 0.3f, "Untagged", 0);
    lava->setLayer(11);
    Ref<GameObject> lavaRef(lava);
    step(3);
    EXPECT_FALSE(lavaRef) << "the lava drop still burns away";
    stepTo(hit + 4.05);
    EXPECT_FALSE(enemyRef);
}

// --- Bombs

TEST_F(HazardsTest, BombPairMakesTwoBlastsAndGoesOneSecondLater) {
    // The top bomb bounces, touching the other more than once before they go.
    box("Floor", {4, 1.5f}, {4, 1}, BodyType::Static);
    GameObject* low = ball("LowBomb", {4, 2.3f}, 0.3f, "Bomb");
    GameObject* high = ball("HighBomb", {4, 3.5f}, 0.3f, "Bomb");
    high->getComponent<engine::CircleCollider>()->setRestitution(0.7f);
    low->addComponent<game::Bomb>();
    high->addComponent<game::Bomb>();
    Ref<GameObject> lowRef(low), highRef(high);

    ASSERT_TRUE(stepUntil([&] { return !live("BlastFx").empty(); }, 2));
    const double hit = clock().time();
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
    EXPECT_EQ(live("BlastFx").size(), 2u);
    stepTo(hit + 1.05);
    EXPECT_FALSE(lowRef);
    EXPECT_FALSE(highRef);
}

TEST_F(HazardsTest, BombIgnoresOtherBodies) {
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
    GameObject* plank = box("Glass wood 2", {3, 2}, {3, 0.3f}, BodyType::Static);
    auto* plankSprite = plank->addComponent<engine::SpriteRenderer>();
    auto* plankFx = idleEffect(plank, "Splinters");
    auto* plankCollider = plank->getComponent<engine::BoxCollider>();
    Ref<GameObject> plankRef(plank);
    GameObject* stone = ball("Stone", {3, 3}, 0.3f, "Stone");
    stone->addComponent<game::Stone>();
    Ref<GameObject> stoneRef(stone);

    ASSERT_TRUE(stepUntil([&] { return !plankCollider->enabled(); }, 2));
    const double hit = clock().time();
    EXPECT_FALSE(plankSprite->enabled());
    EXPECT_TRUE(plankFx->isPlaying());

    stepTo(hit + 1.9);
    EXPECT_TRUE(plankRef);
    EXPECT_LT(stone->transform().position().y, 1.0f) << "the stone falls on through";
    stepTo(hit + 2.05);
    EXPECT_FALSE(plankRef);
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
    step();
    EXPECT_EQ(s->particles.get(), stoneFx);

    ASSERT_TRUE(stepUntil([&] { return !glassCollider->enabled(); }, 2));
    const double hit = clock().time();
    EXPECT_TRUE(glassFx->isPlaying());

    stepTo(hit + 0.7);
    EXPECT_EQ(stoneFx->gameObject().parent(), stone);
    EXPECT_FALSE(stoneFx->isPlaying());
    stepTo(hit + 0.8);
    EXPECT_NE(stoneFx->gameObject().parent(), stone) << "set free before the stone goes";
    EXPECT_TRUE(stoneFx->isPlaying());
    stepTo(hit + 0.95);
    EXPECT_TRUE(stoneRef);
    stepTo(hit + 1.05);
    EXPECT_FALSE(stoneRef);
    ASSERT_TRUE(dustRef);
    EXPECT_TRUE(stoneFx->isPlaying());
    stepTo(hit + 2.05);
    EXPECT_FALSE(glassRef);
    stepTo(hit + 1 + 1.5 - 0.05);
    EXPECT_TRUE(dustRef);
    stepTo(hit + 1 + 1.5 + 0.05);
    EXPECT_FALSE(dustRef);
}

TEST_F(HazardsTest, PinShovesStoneAlongItsRight) {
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

// --- Timers and scenery movers

TEST_F(HazardsTest, AutoDestroyRemovesItsObjectAfterItsDuration) {
    struct Case {
        float duration;  // < 0: the default
        double expected;
    };
    for (Case c : {Case{2.0f, 2.0}, Case{-1, 5.0}}) {
        GameObject* o = world().createObject("Effect");
        auto* d = o->addComponent<game::AutoDestroy>();
        if (c.duration >= 0) d->duration = c.duration;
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
    still->gameDependent = true;
    GameObject* back = world().createObject("Back");
    auto* reverse = back->addComponent<game::Rotator>();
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
    if (button) button->setInteractable(true);
    EXPECT_EQ(pulse->pulsing(), c.pulses);

    const double start = clock().time();
    float biggest = 0;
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

INSTANTIATE_TEST_SUITE_P(Targets, ScaleTweenTest,
                         ::testing::Values(Pulse{"Highlight", 0, true}, Pulse{"PlayButton", 1, true},
                                           Pulse{"LockedButton", 2, false}),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

}  // namespace
