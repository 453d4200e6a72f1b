// The physics step's own time counter, which the benchmarks read for the physics share of a frame.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

TEST(PhysicsStepTime, CountsOnlyStepsThatRun) {
    engine::Engine engine;
    auto& physics = engine.addSystem<engine::PhysicsWorld>();
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* drop = engine.world().createObject("Drop");
        drop->transform().setPosition({float(i % 10) * 0.6f, float(i / 10) * 0.6f});
        drop->addComponent<engine::Rigidbody>();
        drop->addComponent<engine::CircleCollider>(0.25f);
    }
    EXPECT_EQ(physics.stepSeconds(), 0.0);
    physics.step(0);  // refused: no step, no time
    EXPECT_EQ(physics.stepSeconds(), 0.0);
    double last = 0;
    for (int i = 0; i < 5; ++i) {
        physics.step(1 / 60.0f);
        EXPECT_GT(physics.stepSeconds(), last) << "step " << i;
        last = physics.stepSeconds();
    }
    EXPECT_EQ(physics.stepCount(), 5u);
    // Frames of the engine add their fixed steps' time.
    engine.advance(0.1);
    EXPECT_GT(physics.stepSeconds(), last);
}

}  // namespace
