/*
 * Provides the shared scene and building blocks for the hazard tests: effect templates, simple
 * bodies, a complete enemy, and ways to advance the clock. Setup points the level controller at
 * templates with known copy names, so a test can tell how many effects were spawned by counting
 * live objects of that name. Tests place bodies with the builders, step until something happens,
 * then step on to exact times relative to it.
 */
#pragma once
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

namespace hazards_test {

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
        // Switched off before the effect is added, so the template is never active with an effect
        // on it. Its name ends in Template, which keeps live("LavaFx") from counting it among the
        // copies.
        o->setActive(false);
        engine::ParticleTemplate t;
        t.name = copyName;
        t.lifetimeMin = t.lifetimeMax = 3;  // copies outlive the checks
        t.playOnStart = false;
        return o->addComponent<engine::ParticleEffect>(t);
    }

    // Matches the whole name and skips objects already marked destroyed, which can still be in the
    // world's list.
    std::vector<GameObject*> live(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* o : world().objects())
            if (o->name() == name && !o->isDestroyed()) out.push_back(o);
        return out;
    }

    // A static box gets no Rigidbody at all, so asking it for one gives null. Tests that need the
    // body pass Kinematic.
    GameObject* box(const std::string& name, Vec2 at, Vec2 size, BodyType type,
                    const std::string& tag = "Untagged") {
        GameObject* o = world().createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        if (type != BodyType::Static) o->addComponent<engine::Rigidbody>(type);
        o->addComponent<engine::BoxCollider>(size);
        return o;
    }

    // With gravity 0 the ball hangs where it is placed, which lets a test start it already
    // overlapping its target.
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

    // Plain pointers, valid only while the enemy lives. A test that outlasts it must take a Ref
    // first.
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
        // The sprite sits on a child of the sad look rather than on the look itself, so the burn
        // has to reach down the hierarchy to colour it.
        auto* sadSprite = world().createObject("Face", sad)->addComponent<engine::SpriteRenderer>();
        auto* enemy = o->addComponent<game::Enemy>();
        enemy->normal.reset(normal);
        enemy->sad.reset(sad);
        enemy->burnClr = {1, 0, 0, 1};
        return {enemy, normal, sad, sadSprite};
    }

    // Frames until the condition holds (at most `seconds`); false if it never did.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
        // The condition is tested before the first step, so one that already holds costs no frame.
        // The limit is checked between frames, so the clock can run up to one frame past it before
        // this gives up.
        const double end = clock().time() + seconds;
        while (!done()) {
            if (clock().time() > end) return false;
            step();
        }
        return true;
    }
    // Does nothing if the time has already passed. The small margin absorbs rounding in the summed
    // clock: ten additions of 0.1 give slightly less than 1, and without it such a sum would cost
    // an extra frame.
    void stepTo(double time) {
        while (clock().time() < time - 1e-9) step();
    }
};

}  // namespace hazards_test
