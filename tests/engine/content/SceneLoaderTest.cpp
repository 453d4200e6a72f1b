/*
 * Tests scene loading through SceneManager: objects, template instances and Tiled maps are built,
 * their references resolved, and one scene replaced by another. Most tests load Start at once with
 * loadSceneNow and compare the live objects with what Probe and Gauge recorded during creation.
 * The tests of a scene change use loadScene instead, whose load waits for the end of a frame. The
 * final test sets up a bare engine over the bad assets, to show that a failed load leaves the
 * running scene alone.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/MapShape.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"

namespace content_test {
namespace {

class Scenes : public ContentFixture {
  protected:
    Scenes() : scenes(engine().addSystem<engine::SceneManager>(engine(), registry, goodAssets())) {}
    // The engine holds the system; this reference is just a shorthand for the tests.
    engine::SceneManager& scenes;

    void loadStart() {
        auto error = scenes.loadSceneNow("Start");
        // A failed ASSERT leaves only loadStart, not the test that called it, which runs on and
        // meets the missing objects itself.
        ASSERT_FALSE(error) << error->text();
    }
};

TEST_F(Scenes, ObjectsExistWithFieldsAndReferencesBeforeAnyOnCreate) {
    loadStart();
    engine::GameObject* root = object("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Level");
    EXPECT_EQ(root->layer(), 10);
    EXPECT_EQ(root->transform().localPosition(), engine::Vec2(1, 2));
    EXPECT_FLOAT_EQ(root->transform().localRotation(), 90);
    EXPECT_EQ(root->transform().localScale(), engine::Vec2(2, 2));
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(object("Grandchild")->parent(), object("Child"));

    // Reads the record made in onCreate. The live fields would look the same if the loader had
    // filled them in too late.
    const Seen& seen = component<Probe>("Root").seen;
    EXPECT_TRUE(seen.created);
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.targetName, "Child");
    EXPECT_EQ(seen.peerLabel, "peer");  // a field of another object, set before this onCreate
    EXPECT_EQ(seen.childCount, 2u);
    EXPECT_EQ(seen.targetsResolved, 3u);
    EXPECT_EQ(component<Probe>("Child").seen.parentName, "Root");

    // A setter runs on the attached component, before its onCreate.
    auto* g = object("Root")->getComponent<Gauge>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->level(), 0.75f);
    EXPECT_EQ(g->ownerSeen, "Root");
    EXPECT_TRUE(g->setBeforeCreate);
}

TEST_F(Scenes, ActiveAndEnabledFlagsAreKeptAndInactiveObjectsWaitForCreation) {
    loadStart();
    engine::GameObject* grandchild = object("Grandchild");
    EXPECT_FALSE(grandchild->activeSelf());
    auto& hidden = component<Probe>("Grandchild");
    EXPECT_FALSE(hidden.seen.created);  // created when it is first shown
    // Only onCreate was put off: the fields and references of an inactive object are already in
    // place after the load.
    EXPECT_EQ(hidden.target->name(), "Manager");
    // Creation happens inside this call, as the next line expects it without a frame in between.
    grandchild->setActive(true);
    EXPECT_TRUE(hidden.seen.created);

    auto& peer = component<Probe>("Peer");
    // Disabling a component differs from deactivating its object: it does not hold back onCreate.
    EXPECT_FALSE(peer.enabled());
    EXPECT_TRUE(peer.seen.created);
    // A reference may lead back to the very component that holds it.
    EXPECT_EQ(peer.peer.get(), &peer);
}

TEST_F(Scenes, TemplateInstancesKeepTheirOwnIdsAndTakeOverrides) {
    loadStart();
    engine::GameObject* pinA = object("PinA");
    ASSERT_NE(pinA, nullptr);
    EXPECT_EQ(pinA->tag(), "Pin");
    EXPECT_EQ(pinA->transform().position(), engine::Vec2(-1, 0));
    engine::GameObject* handleA = pinA->findChild("Handle");
    ASSERT_NE(handleA, nullptr);
    // The template puts Handle one unit above its pin, so a pin at (-1, 0) has it at (-1, 1).
    EXPECT_EQ(handleA->transform().position(), engine::Vec2(-1, 1));

    // Id 2 inside the template is its Handle, not the scene's Root.
    auto& pinProbe = *pinA->getComponent<Probe>();
    EXPECT_EQ(pinProbe.target.get(), handleA);
    // The override's values use the scene's ids.
    auto& handleProbe = *handleA->getComponent<Probe>();
    EXPECT_EQ(handleProbe.label, "changed");
    EXPECT_EQ(handleProbe.target.get(), object("Root"));
    EXPECT_EQ(handleProbe.peer.get(), &pinProbe);

    // PinB comes from the same template but leaves its Handle alone. The label "handle" and the
    // unset target are therefore the template's own values, which shows that PinA's overrides did
    // not change the shared template.
    engine::GameObject* pinB = object("PinB");
    ASSERT_NE(pinB, nullptr);
    engine::GameObject* handleB = pinB->findChild("Handle");
    EXPECT_EQ(pinB->getComponent<Probe>()->target.get(), handleB);
    EXPECT_EQ(handleB->getComponent<Probe>()->label, "handle");
    EXPECT_FALSE(handleB->getComponent<Probe>()->target);

    // The scene can name objects inside instances through ids given in overrides.
    auto& watcher = component<Probe>("Watcher");
    EXPECT_EQ(watcher.target.get(), handleA);
    EXPECT_EQ(watcher.peer.get(), &pinProbe);
}

TEST_F(Scenes, LevelEntriesBringInATiledMap) {
    loadStart();
    engine::GameObject* level = object("Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getComponent<Probe>()->label, "map");
    auto& watcher = component<Probe>("GoalWatcher");
    ASSERT_TRUE(watcher.target);
    EXPECT_EQ(watcher.target->name(), "Goal");
    EXPECT_TRUE(watcher.target->isDescendantOf(level));
    const engine::Vec2 goal = watcher.target->transform().position();
    EXPECT_NEAR(goal.x, -3, 1e-5);
    EXPECT_NEAR(goal.y, 8 - 10, 1e-5);
}

TEST_F(Scenes, TemplateFieldsMakeCopiesAtRunTime) {
    loadStart();
    auto& root = component<Probe>("Root");
    ASSERT_FALSE(root.effect.empty());
    // Loading a template field makes no object; a copy appears only with the instantiate call
    // below.
    EXPECT_EQ(object("Effect"), nullptr);
    engine::GameObject* copy = root.effect.instantiateAt(world(), {4, 5});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), engine::Vec2(4, 5));
    auto& probe = *copy->getComponent<Probe>();
    EXPECT_TRUE(probe.seen.created);
    // Checks seen.label and not label, so the field must have been set before onCreate for
    // run-time copies as well.
    EXPECT_EQ(probe.seen.label, "effect");
    // The template names itself: a copy can make the next copy.
    engine::GameObject* next = probe.effect.instantiate(world(), copy);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parent(), copy);
}

TEST_F(Scenes, TemplatesByPathAreMadeWithFieldsBeforeCreation) {
    auto made = scenes.templates().instantiateAt(world(), "pieces/Pin", {3, 4});
    ASSERT_TRUE(made.ok()) << made.error->text();
    ASSERT_NE(made.root(), nullptr);
    EXPECT_EQ(made.root()->name(), "Pin");
    EXPECT_EQ(made.root()->findChild("Handle")->transform().position(), engine::Vec2(3, 5));
    EXPECT_EQ(made.root()->getComponent<Probe>()->seen.targetName, "Handle");

    // An unknown path is reported in the result, with a null root, and is not thrown.
    auto missing = scenes.templates().instantiate(world(), "pieces/Nope");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.root(), nullptr);
}

TEST_F(Scenes, BuildIndexNameAndLoadedNotice) {
    std::vector<std::pair<std::string, int>> heard;
    auto sub = scenes.onSceneLoaded([&](const engine::SceneInfo& s) {
        heard.emplace_back(s.name, s.buildIndex);
        // Objects are there, created, and not started.
        EXPECT_NE(world().objectCount(), 0u);
    });
    // loadSceneNow returns an error or nothing, so false means that the load worked.
    ASSERT_FALSE(scenes.loadSceneNow(0));
    EXPECT_EQ(scenes.activeScene().name, "Start");
    ASSERT_FALSE(scenes.loadSceneNow("Second"));
    EXPECT_EQ(scenes.activeScene().buildIndex, 1);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{{"Start", 0}, {"Second", 1}}));

    // Giving up the subscription ends the notices: Start loads once more below, yet heard stays at
    // two entries.
    sub.reset();
    ASSERT_FALSE(scenes.loadSceneNow("Start"));
    EXPECT_EQ(heard.size(), 2u);

    // The build order holds two scenes, with indices 0 and 1, so 5 is out of range.
    auto error = scenes.loadSceneNow(5);
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find("build index 5"), std::string::npos);
    EXPECT_EQ(scenes.buildOrder(), (std::vector<std::string>{"Start", "Second"}));
}

// Asks for a scene change from inside a frame, and reports what it sees in the same frame.
class Switcher : public engine::Component {
  public:
    std::string sawInLateUpdate;

  protected:
    // asked_ limits this to one request. The component sits on the kept Manager and lives on after
    // the change, so without the flag it would ask for Second again in every frame.
    void onUpdate(float) override {
        if (!asked_) engine().system<engine::SceneManager>()->loadScene("Second");
        asked_ = true;
    }
    // Runs later in the frame that made the request, so it would read Second if loadScene switched
    // at once. Each frame overwrites the value, and the test therefore steps only once before
    // reading it.
    void onLateUpdate(float) override {
        sawInLateUpdate = engine().system<engine::SceneManager>()->activeScene().name;
    }

  private:
    bool asked_ = false;
};

TEST_F(Scenes, ARequestDuringAFrameLoadsAtItsEndAndKeptObjectsSurvive) {
    loadStart();
    engine::GameObject* manager = object("Manager");
    // A Ref and not a plain pointer: Root goes away with its scene, and the Ref then tests false
    // instead of dangling. Manager and the Switcher on it are kept, so plain pointers do for them.
    engine::Ref<engine::GameObject> root(object("Root"));
    auto* switcher = manager->addComponent<Switcher>();
    step();
    EXPECT_EQ(switcher->sawInLateUpdate, "Start");
    EXPECT_EQ(scenes.activeScene().name, "Second");
    EXPECT_FALSE(root);
    ASSERT_NE(object("Other"), nullptr);
    // The same address means that the object itself survived, not that an equal one was built
    // anew.
    EXPECT_EQ(object("Manager"), manager);
    EXPECT_EQ(manager->getComponent<Probe>()->label, "kept");
    EXPECT_EQ(world().roots().size(), 2u);

    // Kept objects stay through later loads too.
    ASSERT_FALSE(scenes.loadSceneNow("Start"));
    EXPECT_EQ(object("Manager"), manager);
    EXPECT_EQ(object("Other"), nullptr);
}

TEST(SceneLoadFailure, ABadSceneLeavesTheCurrentOneAsItIs) {
    engine::Engine engine;
    engine::ComponentRegistry registry;
    registerTestComponents(registry);
    auto& scenes = engine.addSystem<engine::SceneManager>(engine, registry, badAssets());
    ASSERT_FALSE(scenes.loadSceneNow("Good"));
    engine::GameObject* survivor = engine.world().find("Survivor");
    ASSERT_NE(survivor, nullptr);

    // The load is put off until the frame below, so its error cannot be returned from here and is
    // kept in lastError.
    scenes.loadScene("WrongType");
    engine.advance(1.0 / 60);
    // The old object is still there, so the new scene has to be found faulty before the current
    // one is cleared.
    EXPECT_EQ(engine.world().find("Survivor"), survivor);
    EXPECT_EQ(engine.world().objectCount(), 1u);
    EXPECT_EQ(scenes.activeScene().name, "Good");
    ASSERT_TRUE(scenes.lastError());
    EXPECT_NE(scenes.lastError()->file.find("WrongType.json"), std::string::npos);
}

}  // namespace
}  // namespace content_test
