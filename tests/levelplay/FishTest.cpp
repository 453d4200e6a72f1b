/*
 * Drives the fish and the fish display through real physics steps and simulated time, then reads
 * the results from static play flags, effect copies, sprite colours and object states. The fish
 * fixture waits until play is active, because contacts are ignored before that, and places objects
 * so that they overlap the fish in the next step. The display fixture builds three fish under an
 * inactive object; switching that object on is what makes the display choose a fish, so saved and
 * static choices must be set first.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "levelplay/Fish.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "support/LevelPlayFixture.h"

namespace {

using game::Fish;
using game::FishesHandler;
using game::GameManager;

class FishTest : public testing_support::LevelPlayFixture {
  protected:
    void SetUp() override {
        makeScene(1, [this](GameManager& m) {
            m.lavaEffect.reset(effectTemplate("LavaFx"));
            m.blastEffect.reset(effectTemplate("BlastFx"));
        });
        // Play starts about one second after the level is shown. If it did not, the assertion
        // would stop the test body from running with contacts that have no effect.
        advanceSeconds(1.1);
        ASSERT_TRUE(GameManager::gameActive);
    }

    engine::ParticleEffect* effectTemplate(const char* name) {
        engine::GameObject* o = world().createObject(name);
        auto* effect = o->addComponent<engine::ParticleEffect>();
        effect->settings.name = name;
        // An inactive template is left out by copiesOf, which is why a test can expect 0 while
        // both templates exist.
        o->setActive(false);
        return effect;
    }
    // Live copies of an effect template.
    int copiesOf(const char* name) {
        int n = 0;
        for (auto* e : world().findObjectsOfType<engine::ParticleEffect>()) n += e->settings.name == name;
        return n;
    }
    // A moving thing (kinematic body, awake) overlapping the fish, so they touch in the next step.
    engine::GameObject* touching(const char* name, const char* tag = "Untagged", int layer = 0) {
        engine::GameObject* o = world().createObject(name);
        o->setTag(tag);
        o->setLayer(layer);
        // The circle's near edge lies 0.6 - 0.3 = 0.3 from the fish's position, so the fish's own
        // collider must reach further than that for a touch.
        o->transform().setPosition(scene_.fish->transform().position() + engine::Vec2{0.6f, 0});
        o->addComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
        o->addComponent<engine::CircleCollider>(0.3f);
        return o;
    }
    Fish& fish() { return *scene_.fish; }
};

TEST_F(FishTest, AnEnemyOrAnOctoLosesTheLevelWithABurnEffect) {
    for (const char* name : {"Enemy", "BigOctopus"}) {
        SCOPED_TRACE(name);
        // Each case on a fresh start of the level: a level fails once.
        GameManager::instance()->InitLevel();
        advanceSeconds(1.1);
        ASSERT_TRUE(GameManager::gameActive);
        // The octopus stays "Untagged", so it has to be recognised by something other than its
        // tag.
        engine::GameObject* enemy = touching(name, name == std::string("Enemy") ? "Enemy" : "Untagged");
        step(2);
        EXPECT_TRUE(GameManager::isPause);
        EXPECT_FALSE(GameManager::gameActive);
        EXPECT_EQ(copiesOf("LavaFx"), 1);
        // Left in place, it would touch the fish again as soon as the next case made play active.
        world().destroy(enemy);
        advanceSeconds(2);  // the effect copy ends
    }
}

TEST_F(FishTest, LavaOnlyBurnsTheFishWithoutLosing) {
    engine::GameObject* lava = touching("Lava", "Untagged", GameManager::kLavaLayer);
    step(2);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_TRUE(GameManager::gameActive);
    ASSERT_EQ(copiesOf("LavaFx"), 1);
    // The burn effect belongs at the lava's position, not at the fish's, which is 0.6 to the side.
    for (auto* e : world().findObjectsOfType<engine::ParticleEffect>()) {
        if (e->settings.name == "LavaFx") {
            EXPECT_EQ(e->transform().position(), lava->transform().position());
        }
    }
}

TEST_F(FishTest, ContactsDoNothingWhilePlayIsNotActive) {
    GameManager::gameActive = false;
    touching("Enemy", "Enemy");
    touching("Bomb", "Bomb");
    step(2);
    EXPECT_FALSE(GameManager::isPause);
    EXPECT_EQ(copiesOf("LavaFx") + copiesOf("BlastFx"), 0);
    EXPECT_FALSE(fish().burnStarted);
}

TEST_F(FishTest, ABombLosesAtOnceBurnsTheFishAndRemovesBothASecondLater) {
    // Both objects are destroyed during the test. A Ref turns false then, where a raw pointer
    // would dangle.
    engine::Ref<engine::GameObject> bomb(touching("Bomb", "Bomb"));
    engine::Ref<engine::GameObject> fishObject(&fish().gameObject());
    // A raw pointer into the fish, so it may be read only before the fish is removed.
    auto* sprite = fish().gameObject().getComponentInChildren<engine::SpriteRenderer>();
    step(2);
    EXPECT_TRUE(GameManager::isPause);
    EXPECT_TRUE(fish().burnStarted);
    EXPECT_EQ(copiesOf("BlastFx"), 1);
    advanceSeconds(0.5);  // half way to the burn colour
    EXPECT_NEAR(sprite->color().g, 0.5f, 0.1f);
    EXPECT_TRUE(bomb);
    advanceSeconds(0.6);
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(fishObject);
}

TEST_F(FishTest, BurnRunsOnce) {
    auto* sprite = fish().gameObject().getComponentInChildren<engine::SpriteRenderer>();
    fish().Burn();
    // Set by hand, so that the second Burn below runs with the flag already true.
    fish().burnStarted = true;
    advanceSeconds(0.5);
    EXPECT_NEAR(sprite->color().g, 0.5f, 0.05f);  // half way to burnClr (red)
    // A second burn half a cycle later keeps the first cycle: another one would start from this
    // colour and pull the fish out of step.
    fish().Burn();
    advanceSeconds(0.5);
    EXPECT_NEAR(sprite->color().g, 0.0f, 0.05f);  // at burnClr
    advanceSeconds(1.0);
    EXPECT_NEAR(sprite->color().g, 1.0f, 0.05f);  // and back
}

TEST_F(FishTest, BecomingActiveHidesTheSecondColliderAndGathersEverySprite) {
    // Switched on first, so that finding it off later proves the activation did it.
    fish().EnableSecondCollider();
    // Added after the fish first became active; only a new gathering can bring the count to 2.
    world().createObject("Fin", &fish().gameObject())->addComponent<engine::SpriteRenderer>();
    fish().gameObject().setActive(false);
    fish().gameObject().setActive(true);
    EXPECT_FALSE(fish().secondaryCollider->enabled());
    EXPECT_EQ(fish().bodies.size(), 2u);
    fish().AlphaFish(0.3f);
    for (auto& body : fish().bodies) EXPECT_FLOAT_EQ(body->color().a, 0.3f);
}

class FishesHandlerTest : public testing_support::LevelPlayFixture {
  protected:
    // Three fish under one display, made inactive until the test switches the display on.
    FishesHandler* makeDisplay(bool inGame, bool unlockPage) {
        engine::GameObject* holder = world().createObject("Fishes");
        // Inactive before the component is added, so the display cannot choose a fish while its
        // list and flags are still unset.
        holder->setActive(false);
        auto* display = holder->addComponent<FishesHandler>();
        for (int i = 0; i < 3; ++i)
            display->fishes.emplace_back(&makeFish({float(i), 0}, holder)->gameObject());
        display->isInGame = inGame;
        display->fishUnlockPage = unlockPage;
        return display;
    }
    // Index of the one fish switched on, -1 for none, -2 for several: with fish 0 and 1 on, the
    // value goes from -1 to 0 to -2.
    static int shownFish(const FishesHandler& d) {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (d.fishes[std::size_t(i)]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
};

TEST_F(FishesHandlerTest, TheLevelShowsTheSelectedFishAndTheControllerTakesIt) {
    FishesHandler::selectedFish = 2;
    FishesHandler* display = makeDisplay(true, false);
    display->gameObject().setActive(true);
    makeScene(1);  // InitLevel finds the display
    EXPECT_EQ(scene_.manager->fishDisplay.get(), display);
    EXPECT_EQ(shownFish(*display), 2);
    EXPECT_EQ(&scene_.manager->fish->gameObject(), display->fishes[2].get());

    FishesHandler::selectedFish = 0;  // chosen in the collection
    display->SetupFish();
    EXPECT_EQ(shownFish(*display), 0);
    EXPECT_EQ(&scene_.manager->fish->gameObject(), display->fishes[0].get());

    // Index 5 with three fish must fall back to 0 instead of reading past the list.
    FishesHandler::selectedFish = 5;  // not in the list: the first fish
    display->SetupFish();
    EXPECT_EQ(shownFish(*display), 0);
}

TEST_F(FishesHandlerTest, TheUnlockPageShowsTheLastUnlockedFishHappy) {
    struct Case {
        int saved;
        int shown;
    };
    // A saved 1 is used as index 1, 9 is held to the last index 2, and -4 is raised to 0.
    for (const Case& c : {Case{1, 1}, Case{9, 2}, Case{-4, 0}}) {
        SCOPED_TRACE(c.saved);
        store().setInt("_fishesAvail", c.saved);
        FishesHandler* display = makeDisplay(false, true);
        display->gameObject().setActive(true);
        ASSERT_EQ(shownFish(*display), c.shown);
        auto* animator = display->fishes[std::size_t(c.shown)]->getComponent<engine::Animator>();
        EXPECT_TRUE(animator->getBool("Happy"));
        EXPECT_FALSE(animator->getBool("Sad"));
        world().destroy(&display->gameObject());
        step();
    }
}

}  // namespace
