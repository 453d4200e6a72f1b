/*
 * Checks which layers collide, first in running scenes and then on the settings object alone. The
 * fixture puts a ball and a floor on two layers of their own, and the tests switch that pair on or
 * off before, during and after contact. The settings tests cover names, masks, reading from JSON
 * and the errors for bad documents. The last test joins the two halves by running a world built
 * from parsed settings.
 */
#include <nlohmann/json.hpp>

#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::PhysicsSettings;

class Layers : public PhysicsTest {
  protected:
    // A ball on layer 9 above a floor on layer 10.
    void SetUp() override {
        // Both objects get their layers before any step runs. Only the ball listens, so an empty
        // log means that the ball was told nothing.
        ground = floor("floor", 0);
        ground->setLayer(10);
        b = ball("ball", {0, 2});
        b->setLayer(9);
        listen(b);
    }
    float ballY() const { return b->transform().position().y; }
    GameObject* ground = nullptr;
    GameObject* b = nullptr;
};

TEST_F(Layers, ABallFallsThroughAFloorOnALayerItDoesNotCollideWith) {
    physics.setLayerCollision(9, 10, false);
    // The pair was set as (9, 10) and is asked for as (10, 9): the matrix is symmetric.
    EXPECT_FALSE(physics.layersCollide(10, 9));
    physicsSteps(60);
    EXPECT_LT(ballY(), -2);
    EXPECT_TRUE(log.empty());
}

TEST_F(Layers, SwitchingAPairBackOnWorksForBodiesThatAlreadyExist) {
    physics.setLayerCollision(9, 10, false);
    // The ball's lowest point starts 1.5 above the floor, so after five steps it is still in the
    // air and the pair is back on before it arrives.
    physicsSteps(5);
    physics.setLayerCollision(9, 10, true);
    physicsSteps(80);
    EXPECT_NEAR(ballY(), 0.5f, 0.05f);
    EXPECT_EQ(count("ball", "collisionEnter"), 1);
}

TEST_F(Layers, SwitchingAPairOffDropsARestingBall) {
    // A settled ball no longer moves, so the matrix change itself has to end the contact and set
    // the ball falling again; no other call touches it.
    settle(b->getComponent<Rigidbody>());
    ASSERT_NEAR(ballY(), 0.5f, 0.05f);
    physics.setLayerCollision(10, 9, false);
    physicsSteps(1);
    EXPECT_EQ(count("ball", "collisionExit"), 1) << "the touch ends with the next step";
    physicsSteps(40);
    EXPECT_LT(ballY(), -1);
}

TEST_F(Layers, MovingAnObjectToAnotherLayerRefiltersItsContacts) {
    // This has no effect on the ball while it is on layer 9. The floor lets go only when setLayer
    // moves the ball to a layer that already ignores layer 10.
    physics.setLayerCollision(PhysicsSettings::kGasLayer, 10, false);
    settle(b->getComponent<Rigidbody>());
    ASSERT_NEAR(ballY(), 0.5f, 0.05f);
    b->setLayer(physics.layerFromName("Gas"));
    physicsSteps(40);
    EXPECT_LT(ballY(), -1) << "as gas it no longer rests on the floor";
    EXPECT_EQ(count("ball", "collisionExit"), 1);
}

TEST_F(Layers, TriggersFollowTheMatrixToo) {
    // As a trigger the floor would let the ball through in any case, so the empty log is the real
    // check: a pair that is switched off gives no trigger notices either.
    ground->getComponent<Collider>()->setTrigger(true);
    physics.setLayerCollision(9, 10, false);
    physicsSteps(60);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(ballY(), -2);
}

TEST(PhysicsSettingsTest, LayerNamesAndMatrix) {
    PhysicsSettings s;
    EXPECT_EQ(s.layerFromName("Gas"), 12);
    EXPECT_EQ(s.layerFromName("Default"), 0);
    EXPECT_EQ(s.layerFromName("Nothing"), -1);
    EXPECT_EQ(s.layerFromName(""), -1);
    EXPECT_TRUE(s.layersCollide(3, 30));
    // Clears one pair in both directions and leaves the rest of the row alone: the mask of layer 3
    // keeps every bit except bit 30, and layer 3 still collides with itself.
    s.setLayerCollision(3, 30, false);
    EXPECT_FALSE(s.layersCollide(30, 3));
    EXPECT_TRUE(s.layersCollide(3, 3));
    EXPECT_EQ(s.collisionMask(3), ~(1u << 30));
    // Valid layers are 0 to 31. Asking about -1 or 32 answers false instead of failing.
    EXPECT_FALSE(s.layersCollide(-1, 0));
    EXPECT_FALSE(s.layersCollide(0, 32));
    EXPECT_TRUE(s.setLayerName(9, "Water"));
    EXPECT_FALSE(s.setLayerName(10, "Water")) << "a name belongs to one layer";
    EXPECT_FALSE(s.setLayerName(40, "Far"));
    // Names that are not known add nothing to the mask, so the result is 512 + 4096 = 4608 from
    // layers 9 and 12 alone.
    EXPECT_EQ(s.layerMask({"Water", "Gas", "Unknown"}), (1u << 9) | (1u << 12));
}

TEST(PhysicsSettingsTest, ReadsAProjectDocument) {
    std::string error;
    // ignoreCollisions comes before layers here and uses its names, so names have to be looked up
    // in the finished layer table. A pair may mix a number with a name: [11, "Gas"] means 11 and
    // 13, not the default 12.
    auto s = PhysicsSettings::fromJsonText(R"({
        "gravity": [0, -20], "velocityIterations": 6, "positionIterations": 2,
        "continuousPhysics": false, "allowSleeping": false,
        "ignoreCollisions": [["Water", "Level"], [11, "Gas"]],
        "layers": {"Water": 9, "Level": 10, "Gas": 13}
    })",
                                           error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->gravity, Vec2(0, -20));
    EXPECT_EQ(s->velocityIterations, 6);
    EXPECT_EQ(s->positionIterations, 2);
    EXPECT_FALSE(s->continuousPhysics);
    EXPECT_FALSE(s->allowSleeping);
    EXPECT_EQ(s->layerFromName("Gas"), 13) << "the project moved it";
    // Moving Gas to 13 leaves its old layer without a name, so one name does not point to two
    // layers.
    EXPECT_EQ(s->layerName(12), "");
    EXPECT_FALSE(s->layersCollide(9, 10));
    EXPECT_FALSE(s->layersCollide(13, 11));
    EXPECT_TRUE(s->layersCollide(9, 11));
}

TEST(PhysicsSettingsTest, RejectsBadDocumentsNamingTheProblem) {
    // A document that must be refused, and a piece of text the error has to contain so that its
    // writer can find the mistake.
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Covers wrong types, wrong lengths, values out of range, two names on one layer, unknown
    // layer names, a misspelt key and text that is not JSON. Unknown keys are refused rather than
    // ignored, so a typing error cannot silently leave a default in place.
    for (const Case& c : {Case{"[1, 2]", "object"}, Case{"{\"gravity\": [0]}", "gravity"},
                          Case{"{\"gravity\": \"down\"}", "gravity"},
                          Case{"{\"velocityIterations\": 0}", "velocityIterations"},
                          Case{"{\"positionIterations\": 2.5}", "positionIterations"},
                          Case{"{\"continuousPhysics\": 1}", "continuousPhysics"},
                          Case{"{\"layers\": {\"Water\": 32}}", "Water"},
                          Case{"{\"layers\": {\"A\": 9, \"B\": 9}}", "two names"},
                          Case{"{\"ignoreCollisions\": [[9]]}", "ignoreCollisions"},
                          Case{"{\"ignoreCollisions\": [[9, \"Lava\"]]}", "Lava"},
                          Case{"{\"ignoreCollisions\": [[9, 40]]}", "40"},
                          Case{"{\"gravityy\": [0, 1]}", "gravityy"}, Case{"{not json", "JSON"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(PhysicsSettings::fromJsonText(c.text, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(PhysicsSettingsTest, AWorldMadeFromSettingsUsesTheirMatrix) {
    std::string error;
    auto s = PhysicsSettings::fromJsonText(R"({"ignoreCollisions": [[4, 5]], "gravity": [0, -5]})", error);
    ASSERT_TRUE(s) << error;
    engine::Engine engine;
    // The settings go in when the system is made, before there are any objects, so both colliders
    // are created under the parsed matrix.
    auto& physics = engine.addSystem<PhysicsWorld>(*s);
    GameObject* ground = engine.world().createObject("floor");
    ground->setLayer(4);
    ground->transform().setPosition({0, -0.5f});
    ground->addComponent<BoxCollider>(Vec2{10, 1});
    GameObject* b = engine.world().createObject("ball");
    b->setLayer(5);
    b->transform().setPosition({0, 1});
    b->addComponent<Rigidbody>();
    b->addComponent<CircleCollider>(0.5f);
    // 50 steps of 0.02 make one second. Adding up the fall step by step gives about 2.55 instead
    // of the exact 2.5, which the tolerance of 0.1 allows for; a ball held by the floor would be
    // at 0.5.
    for (int i = 0; i < 50; ++i) engine.advance(0.02);
    EXPECT_EQ(physics.gravity(), Vec2(0, -5));
    // Free fall at 5 for one second, not stopped by the floor.
    EXPECT_NEAR(b->transform().position().y, 1 - 0.5f * 5 * 1.0f, 0.1f);
}

}  // namespace
}  // namespace physicstest
