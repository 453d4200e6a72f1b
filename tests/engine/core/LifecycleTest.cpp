/*
 * Checks when the engine calls a component's lifecycle methods, and in what order. Recorder
 * components append a line for each call to the fixture's shared log, and a table of scenarios
 * compares that log, without its fixed-step lines, with the expected one. The tests after the
 * table cover fixed steps, timed destruction, lookups and transforms directly. Since calls made
 * outside a frame log at once, the place of each step call in a scenario decides what the log
 * should hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;

// Records every lifecycle call it receives, prefixed with its label.
class Recorder : public engine::Component {
  public:
    // Keeps a reference to the log, so the log has to outlive the component.
    Recorder(Events& log, std::string label) : log_(log), label_(std::move(label)) {}
    std::function<void(Recorder&)> onUpdateAction;

  protected:
    void onCreate() override { log_.push_back(label_ + ".create"); }
    void onEnable() override { log_.push_back(label_ + ".enable"); }
    void onStart() override { log_.push_back(label_ + ".start"); }
    void onFixedUpdate(float) override { log_.push_back(label_ + ".fixed"); }
    void onUpdate(float) override {
        log_.push_back(label_ + ".update");
        // Runs after the update line is logged, so whatever the action causes appears behind that
        // line. An empty function is skipped.
        if (onUpdateAction) onUpdateAction(*this);
    }
    void onLateUpdate(float) override { log_.push_back(label_ + ".late"); }
    void onDisable() override { log_.push_back(label_ + ".disable"); }
    void onDestroy() override { log_.push_back(label_ + ".destroy"); }

  private:
    Events& log_;
    std::string label_;
};

class Lifecycle : public testing_support::EngineFixture {
  protected:
    // A member rather than a local of the test, so it is still there for components that outlive
    // the test body.
    Events log;
    // Drops fixed-step lines, whose count per frame depends on the frame time.
    Events withoutFixed() const {
        Events out;
        for (auto& e : log)
            if (e.find(".fixed") == std::string::npos) out.push_back(e);
        return out;
    }
};

// One row of the table: the name becomes part of the test's name, so it must be unique and hold
// only characters GoogleTest accepts there. The scenario gets the world, the log and a function
// that runs a number of frames, as it is a plain lambda and can't reach the fixture.
struct LifecycleCase {
    const char* name;
    std::function<void(engine::World&, Events&, std::function<void(int)> step)> scenario;
    Events expected;
};

// WithParamInterface adds only the parameter, since the fixture already brings the GoogleTest base
// class.
class LifecycleOrder : public Lifecycle, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsComeInOrder) {
    const auto& c = GetParam();
    c.scenario(world(), log, [this](int n) { step(n); });
    EXPECT_EQ(withoutFixed(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleOrder,
    ::testing::Values(LifecycleCase{"AddThenOneFrame",
                                    [](engine::World& w, Events& log, auto step) {
                                        // Create and enable run inside addComponent, as the object
                                        // is active. Start waits for the frame and comes just
                                        // before the first update.
                                        w.createObject("a")->addComponent<Recorder>(log, "a");
                                        step(1);
                                    },
                                    {"a.create", "a.enable", "a.start", "a.update", "a.late"}},
                      LifecycleCase{"BatchCreatesAllBeforeAnyCallback",
                                    [](engine::World& w, Events& log, auto step) {
                                        w.beginBatch();
                                        w.createObject("a")->addComponent<Recorder>(log, "a");
                                        // Marks the time between the two additions. It comes first
                                        // in the expected log, which shows that the batch holds
                                        // back even create and enable.
                                        log.push_back("between");
                                        w.createObject("b")->addComponent<Recorder>(log, "b");
                                        // Releases the held calls object by object: a gets both
                                        // create and enable before b gets its create. The starts
                                        // still wait for the frame, and both come before the first
                                        // update.
                                        w.endBatch();
                                        step(1);
                                    },
                                    {"between", "a.create", "a.enable", "b.create", "b.enable", "a.start",
                                     "b.start", "a.update", "b.update", "a.late", "b.late"}},
                      LifecycleCase{"InactiveObjectIsCreatedWhenActivated",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* o = w.createObject("a");
                                        // Has to come before the component is added, or create and
                                        // enable would run at once.
                                        o->setActive(false);
                                        o->addComponent<Recorder>(log, "a");
                                        step(1);
                                        // Expected as the very first line, so neither the addition
                                        // nor the frame before it may call anything.
                                        log.push_back("activate");
                                        o->setActive(true);
                                        step(1);
                                    },
                                    {"activate", "a.create", "a.enable", "a.start", "a.update", "a.late"}},
                      LifecycleCase{"DeactivateAndReactivate",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* o = w.createObject("a");
                                        o->addComponent<Recorder>(log, "a");
                                        step(1);
                                        // Drops the lines of the first frame, so that the expected
                                        // list shows only what the switching causes.
                                        log.clear();
                                        o->setActive(false);
                                        step(1);
                                        // Brings back enable but neither create nor start, which a
                                        // component gets once in its life.
                                        o->setActive(true);
                                        step(1);
                                    },
                                    {"a.disable", "a.enable", "a.update", "a.late"}},
                      LifecycleCase{"ParentDeactivationReachesChildren",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* p = w.createObject("p");
                                        auto* c = w.createObject("c", p);
                                        p->addComponent<Recorder>(log, "p");
                                        c->addComponent<Recorder>(log, "c");
                                        step(1);
                                        log.clear();
                                        // Only the parent is switched, yet the child's component
                                        // is disabled as well, after the parent's. The frame that
                                        // follows adds no update for either.
                                        p->setActive(false);
                                        step(1);
                                    },
                                    {"p.disable", "c.disable"}},
                      LifecycleCase{"DisabledComponentStartsWhenEnabled",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* r = w.createObject("a")->addComponent<Recorder>(log, "a");
                                        // Create and enable have already run by now, so this logs
                                        // a disable. Start has not, and it stays pending through
                                        // the frame below until the component is enabled again.
                                        r->setEnabled(false);
                                        step(1);
                                        log.push_back("enable");
                                        r->setEnabled(true);
                                        step(1);
                                    },
                                    {"a.create", "a.enable", "a.disable", "enable", "a.enable", "a.start",
                                     "a.update", "a.late"}},
                      LifecycleCase{"DestroyIsDeferredToEndOfFrame",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* o = w.createObject("a");
                                        auto* r = o->addComponent<Recorder>(log, "a");
                                        // Asks for the destruction in the middle of the first
                                        // frame. The late update still follows, and disable and
                                        // destroy come after it.
                                        r->onUpdateAction = [&w, o](Recorder&) { w.destroy(o); };
                                        // The second frame shows that nothing is called once the
                                        // object is gone.
                                        step(2);
                                    },
                                    {"a.create", "a.enable", "a.start", "a.update", "a.late", "a.disable",
                                     "a.destroy"}},
                      LifecycleCase{"DoubleDestroyRunsOnce",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* o = w.createObject("a");
                                        o->addComponent<Recorder>(log, "a");
                                        step(1);
                                        log.clear();
                                        w.destroy(o);
                                        // The second request for the same object must add nothing:
                                        // disable and destroy are expected once each.
                                        w.destroy(o);
                                        step(2);
                                    },
                                    {"a.update", "a.late", "a.disable", "a.destroy"}},
                      LifecycleCase{"ChildrenAreDestroyedWithTheirParent",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* p = w.createObject("p");
                                        w.createObject("c", p)->addComponent<Recorder>(log, "c");
                                        step(1);
                                        log.clear();
                                        // Made between frames, so the child still gets the update
                                        // and late update of the next frame before it goes with
                                        // its parent.
                                        w.destroy(p);
                                        step(1);
                                    },
                                    {"c.update", "c.late", "c.disable", "c.destroy"}},
                      LifecycleCase{"NeverActivatedObjectGetsNoDestroyCall",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* o = w.createObject("a");
                                        o->setActive(false);
                                        o->addComponent<Recorder>(log, "a");
                                        // The component never had its create call, so it gets no
                                        // destroy call to match, and the log stays empty.
                                        w.destroy(o);
                                        step(1);
                                    },
                                    {}},
                      LifecycleCase{"ComponentAddedDuringUpdateStartsNextFrame",
                                    [](engine::World& w, Events& log, auto step) {
                                        auto* o = w.createObject("a");
                                        auto* r = o->addComponent<Recorder>(log, "a");
                                        r->onUpdateAction = [&log, o](Recorder& self) {
                                            o->addComponent<Recorder>(log, "b");
                                            self.onUpdateAction = nullptr;
                                        };
                                        // In the first frame b gets create and enable at once, in
                                        // the middle of a's update, but no start, update or late
                                        // update. In the second its start comes before a's update,
                                        // as starts run ahead of all updates.
                                        step(2);
                                    },
                                    {"a.create", "a.enable", "a.start", "a.update", "b.create", "b.enable",
                                     "a.late", "b.start", "a.update", "b.update", "a.late", "b.late"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Lifecycle, FixedStepsRunEveryTwentyMillisecondsOfGameTime) {
    world().createObject("a")->addComponent<Recorder>(log, "a");
    step(60);  // one second
    auto fixed = std::count(log.begin(), log.end(), "a.fixed");
    // One second holds 1 / 0.02 = 50 fixed steps, though 60 frames were run.
    EXPECT_EQ(fixed, 50);
    // Stops game time but not the frames: no fixed step falls due, while update still runs once in
    // each of the 30 frames.
    clock().setTimeScale(0);
    log.clear();
    step(30);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.fixed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.update"), 30);
}

TEST_F(Lifecycle, TimedDestroyWaitsItsGameSeconds) {
    auto* o = world().createObject("a");
    // A raw pointer would dangle after the destruction, whereas the Ref turns false.
    engine::Ref<engine::GameObject> ref(o);
    world().destroy(o, 0.5);
    // Half a second is 30 frames. The checks at 29 and 31 frames leave one frame on either side,
    // so rounding in the summed time can't decide the result.
    step(29);
    EXPECT_TRUE(ref);
    step(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, LookupsFindActiveObjectsAndComponentsInChildren) {
    auto* root = world().createObject("root");
    auto* mid = world().createObject("mid", root);
    auto* leaf = world().createObject("leaf", mid);
    auto* r = leaf->addComponent<Recorder>(log, "leaf");
    EXPECT_EQ(world().find("leaf"), leaf);
    EXPECT_EQ(root->findChild("mid/leaf"), leaf);
    // findChild follows a path from direct children, so a bare name two levels down is not found.
    // findDescendant searches at any depth.
    EXPECT_EQ(root->findChild("leaf"), nullptr);
    EXPECT_EQ(root->findDescendant("leaf"), leaf);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), r);
    // The search upwards begins at the object itself: the component sits on leaf, not on a parent.
    EXPECT_EQ(leaf->getComponentInParent<Recorder>(), r);
    // Leaf's own flag stays on, but an inactive parent is enough to hide it from the lookups.
    // Passing true includes inactive objects again.
    mid->setActive(false);
    EXPECT_EQ(world().find("leaf"), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(world().findObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(world().findObjectOfType<Recorder>(true), r);
}

TEST_F(Lifecycle, WorldPositionFollowsParentAndSurvivesReparenting) {
    auto* parent = world().createObject("p");
    parent->transform().setLocalPosition({10, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2});
    auto* child = world().createObject("c", parent);
    child->transform().setLocalPosition({1, 0});
    // The parent's scale, rotation and position apply in that order: (1, 0) doubles to (2, 0),
    // turns by 90 degrees to (0, 2) and moves to (10, 2).
    auto p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Detaching keeps the place in the world, so the parent's rotation of 90 and scale of 2 move
    // into the child's own transform.
    child->setParent(nullptr);
    p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-4);
}

}  // namespace
