/*
 * Checks the animator state machine: how parameters and exit times drive transitions, what
 * entering a state does to objects, and how controllers are read from JSON. The first group builds
 * controllers in code with small helpers, attaches them through the fixture's make(), sets
 * parameters and then steps frames, because parameter changes take effect only when a frame is
 * processed. The second group needs no engine and feeds text or files to the reader, comparing the
 * result or the error message. Most machine tests share one controller, so a change to its states
 * or to the order of its transitions reaches several of them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// The default is a single float for all parameter types; a bool default of true is stored as 1.
engine::AnimatorParameter param(const char* name, AnimatorParameterType type, float value = 0) {
    engine::AnimatorParameter p;
    p.name = name;
    p.type = type;
    p.defaultValue = value;
    return p;
}

engine::AnimatorState state(const char* name) {
    engine::AnimatorState s;
    s.name = name;
    return s;
}

// The threshold matters for comparing modes such as Greater; the bool and trigger conditions here
// leave it at 0.
engine::AnimatorCondition when(const char* parameter, AnimatorConditionMode mode, float threshold = 0) {
    engine::AnimatorCondition c;
    c.parameter = parameter;
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

// An exit time of -1 means the transition does not wait for one and depends on its conditions
// alone. "*" as the source stands for any state.
engine::AnimatorTransition go(const char* from, const char* to,
                              std::vector<engine::AnimatorCondition> conditions, float exitTime = -1) {
    engine::AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    return t;
}

// The fish preview's machine: Idle, Happy and Sad on bools, a Pop state on a trigger that falls
// back to Idle after 0.5 s.
engine::AnimatorController fishController() {
    engine::AnimatorController c;
    // level starts at 1 while Idle -> Sad asks for more than 2, so setting Sad alone is not enough
    // to leave Idle.
    c.parameters = {param("Happy", AnimatorParameterType::Bool), param("Sad", AnimatorParameterType::Bool),
                    param("pop", AnimatorParameterType::Trigger),
                    param("level", AnimatorParameterType::Int, 1)};
    c.states = {state("Idle"), state("Happy"), state("Sad"), state("Pop")};
    // The order matters to the tests: the trigger test removes Pop -> Idle by its index, 4, so new
    // transitions belong at the end. Pop -> Idle has no conditions and is held back by its exit
    // time alone.
    c.transitions = {
        go("Idle", "Happy", {when("Happy", AnimatorConditionMode::If)}),
        go("Happy", "Idle", {when("Happy", AnimatorConditionMode::IfNot)}),
        go("Idle", "Sad",
           {when("Sad", AnimatorConditionMode::If), when("level", AnimatorConditionMode::Greater, 2)}),
        go("*", "Pop", {when("pop", AnimatorConditionMode::If)}),
        go("Pop", "Idle", {}, 0.5f),
    };
    c.defaultState = "Idle";
    return c;
}

class AnimatorTest : public uitest::UiFixture {
  protected:
    // Adds the animator to the given object, or to a new one when none is given. The controller is
    // taken by value, so a test can go on using its own copy.
    engine::Animator* make(engine::AnimatorController c, engine::GameObject* on = nullptr) {
        if (!on) on = world().createObject("Fish");
        auto* a = on->addComponent<engine::Animator>();
        a->controller = std::move(c);
        // Enabled when added to an active object already; make it start from the data just set.
        a->setEnabled(false);
        a->setEnabled(true);
        return a;
    }
};

TEST_F(AnimatorTest, BoolsMoveBetweenStates) {
    auto* a = make(fishController());
    EXPECT_EQ(a->currentState(), "Idle");
    a->setBool("Happy", true);
    EXPECT_EQ(a->currentState(), "Idle") << "transitions are checked by the frame, not by the setter";
    step();
    EXPECT_EQ(a->currentState(), "Happy");
    EXPECT_TRUE(a->getBool("Happy"));
    // The bool is still true, but Happy has no transition that tests for that, so the machine
    // stays put.
    step(3);
    EXPECT_EQ(a->currentState(), "Happy") << "a held bool does not re-enter";
    a->setBool("Happy", false);
    step();
    EXPECT_EQ(a->currentState(), "Idle");
    // Every condition must hold.
    a->setBool("Sad", true);
    step();
    EXPECT_EQ(a->currentState(), "Idle");
    // 3 is above the threshold of 2 and Sad is still set, so both conditions now hold.
    a->setInteger("level", 3);
    step();
    EXPECT_EQ(a->currentState(), "Sad");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    auto c = fishController();
    // Gives the trigger a second use, leaving Pop, so that one setting could wrongly carry the
    // machine through two transitions. It is appended, which keeps index 4 valid for the removal
    // that follows.
    c.transitions.push_back(go("Pop", "Sad", {when("pop", AnimatorConditionMode::If)}));
    c.transitions.erase(c.transitions.begin() + 4);  // Pop -> Idle after 0.5 s
    auto* a = make(c);
    std::vector<std::string> entered;
    // Added after the machine has entered Idle, so only the later entries are recorded.
    a->addStateListener([&](engine::Animator&, const std::string& s) { entered.push_back(s); });
    a->setTrigger("pop");
    step();
    EXPECT_EQ(a->currentState(), "Pop");
    EXPECT_FALSE(a->isTriggerSet("pop"));
    step(5);
    EXPECT_EQ(a->currentState(), "Pop") << "the same trigger does not also take Pop -> Sad";
    // In Pop the trigger fits both "* -> Pop", which stands earlier in the list, and Pop -> Sad.
    // The machine must move on to Sad and not enter Pop again.
    a->setTrigger("pop");
    step();
    EXPECT_EQ(a->currentState(), "Sad") << "a second trigger takes the next transition";
    EXPECT_EQ(entered, (std::vector<std::string>{"Pop", "Sad"}));
}

TEST_F(AnimatorTest, AnUnusedTriggerWaitsUntilAStateUsesIt) {
    engine::AnimatorController c;
    c.parameters = {param("in", AnimatorParameterType::Trigger), param("ready", AnimatorParameterType::Bool)};
    c.states = {state("Hidden"), state("Waiting"), state("Shown")};
    c.transitions = {go("Hidden", "Waiting", {when("ready", AnimatorConditionMode::If)}),
                     go("Waiting", "Shown", {when("in", AnimatorConditionMode::If)})};
    auto* a = make(c);
    // Hidden has no transition that tests this trigger, so it must stay set instead of being
    // cleared at the end of the frame.
    a->setTrigger("in");
    step(3);
    EXPECT_EQ(a->currentState(), "Hidden");
    EXPECT_TRUE(a->isTriggerSet("in"));
    a->setBool("ready", true);
    // Both conditions could be met in this frame, but the machine stops at Waiting and uses the
    // trigger in the next one.
    step();
    EXPECT_EQ(a->currentState(), "Waiting");
    step();
    EXPECT_EQ(a->currentState(), "Shown") << "one transition per frame";
}

TEST_F(AnimatorTest, ExitTimeRunsOnGameOrUnscaledTime) {
    auto* a = make(fishController());
    a->setTrigger("pop");
    step();
    ASSERT_EQ(a->currentState(), "Pop");
    // Stays below the 0.5 s exit time; the further 0.15 s brings the total to 0.55 s, clearly past
    // it.
    advanceSeconds(0.4);
    EXPECT_EQ(a->currentState(), "Pop");
    advanceSeconds(0.15);
    EXPECT_EQ(a->currentState(), "Idle");

    // With a time scale of 0, frames still run and conditions are still tested, but the time spent
    // in a state does not grow.
    clock().setTimeScale(0);
    a->setTrigger("pop");
    step();
    ASSERT_EQ(a->currentState(), "Pop") << "conditions still work while paused";
    advanceSeconds(1);
    EXPECT_EQ(a->currentState(), "Pop") << "game time stands still";
    // Switched while already in Pop: real time now counts towards the exit time although the game
    // clock is still stopped.
    a->unscaledTime = true;
    advanceSeconds(0.55);
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimatorTest, EnteringAStateSetsItsObjects) {
    auto* sw = world().createObject("Switch");
    auto* on = world().createObject("On", sw);
    auto* off = world().createObject("Off", sw);
    auto* knob = world().createObject("Knob", sw);
    auto* knobImage = knob->addComponent<engine::Image>();
    std::vector<std::string> clips;
    // Stands in for the real command and notes which object it was run for and with what argument,
    // giving "Switch:0.3" when the On state is entered.
    ui().commands().add("Tween.Pop", [&](const engine::CommandCall& c) {
        clips.push_back(c.source->name() + ":" + std::string(c.argument));
    });
    engine::AnimatorController c;
    c.parameters = {param("isOn", AnimatorParameterType::Bool)};
    engine::AnimatorState offState = state("Off");
    // Paths are looked up from the animator's own object, so "On" is the child of Switch and not
    // the state of the same name.
    offState.setActive = {{.path = "On", .active = false}, {.path = "Off", .active = true}};
    offState.color = engine::Color{0.5f, 0.5f, 0.5f, 1};
    offState.colorPath = "Knob";
    engine::AnimatorState onState = state("On");
    onState.setActive = {{.path = "On", .active = true}, {.path = "Off", .active = false}};
    onState.sprite = "sprites/knob_on.svg";
    onState.spritePath = "Knob";
    onState.clip = "Tween.Pop";
    onState.clipArgument = "0.3";
    c.states = {offState, onState};
    c.transitions = {go("Off", "On", {when("isOn", AnimatorConditionMode::If)}),
                     go("On", "Off", {when("isOn", AnimatorConditionMode::IfNot)})};
    // No default state is set, so the machine starts in the first one listed, Off. Its settings
    // are applied on starting, before a frame has run.
    auto* a = make(c, sw);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(knobImage->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    a->setBool("isOn", true);
    step();
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(knobImage->sprite, "sprites/knob_on.svg");
    EXPECT_EQ(clips, std::vector<std::string>{"Switch:0.3"});
}

TEST_F(AnimatorTest, EnablingResetsUnlessAskedToKeepState) {
    auto* a = make(fishController());
    a->setBool("Happy", true);
    step();
    ASSERT_EQ(a->currentState(), "Happy");
    // Hiding the object disables its animator, and showing it again starts the machine afresh: the
    // default state, with parameters back at their defaults, so level is 1 and not 0.
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_FALSE(a->getBool("Happy"));
    EXPECT_EQ(a->getInteger("level"), 1);

    // Applies to disabling the component itself as well; both the state and the parameter values
    // then survive.
    a->keepStateOnDisable = true;
    a->setBool("Happy", true);
    step();
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_EQ(a->currentState(), "Happy");
    EXPECT_TRUE(a->getBool("Happy"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreWarnedAboutAndIgnored) {
    testing_support::LogLines log;
    auto* a = make(fishController());
    // A name that is not declared is reported in the log and creates no parameter.
    a->setBool("Hapy", true);
    a->setFloat("Happy", 1);  // wrong type
    a->setTrigger("Happy");
    // Neither the float nor the trigger setter may write to a bool, even though the name exists.
    EXPECT_FALSE(a->getBool("Happy"));
    EXPECT_FALSE(a->play("Dance"));
    step();
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_TRUE(log.contains("Hapy"));
    EXPECT_TRUE(log.contains("Dance"));
    // Unlike a parameter change, play() switches at once, without a frame in between.
    EXPECT_TRUE(a->play("Sad"));
    EXPECT_EQ(a->currentState(), "Sad");
}

TEST(AnimatorControllerTest, ReadsJson) {
    auto j = nlohmann::json::parse(R"({
        "parameters": [{"name": "isOn", "type": "bool", "default": true}, {"name": "in", "type": "trigger"},
                       {"name": "speed", "type": "float", "default": 0.5}],
        "default": "On",
        "states": [{"name": "Off", "setActive": {"Knob/On": false}, "color": [1, 0, 0]},
                   {"name": "On", "sprite": "sprites/on.svg", "spritePath": "Knob", "clip": "Pop"}],
        "transitions": [{"from": "On", "to": "Off", "when": [{"param": "isOn", "mode": "ifNot"}]},
                        {"from": "*", "to": "On", "when": [{"param": "in"}], "exitTime": 0.25},
                        {"from": "Off", "to": "On", "when": [{"param": "speed", "mode": "greater", "value": 2}]}]
    })");
    engine::AnimatorController c;
    std::string error;
    ASSERT_TRUE(engine::AnimatorController::fromJson(j, c, error)) << error;
    // The size checks are asserts because the lines after them index into the lists; a short list
    // has to stop the test there.
    ASSERT_EQ(c.parameters.size(), 3u);
    // The JSON default is true and is stored as 1.
    EXPECT_EQ(c.parameters[0].defaultValue, 1);
    EXPECT_EQ(c.parameters[2].type, AnimatorParameterType::Float);
    EXPECT_EQ(c.defaultState, "On");
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.states[0].setActive[0].path, "Knob/On");
    // Three colour parts are given, so alpha is filled in as 1.
    EXPECT_EQ(*c.states[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(*c.states[1].sprite, "sprites/on.svg");
    EXPECT_EQ(c.states[1].clip, "Pop");
    ASSERT_EQ(c.transitions.size(), 3u);
    EXPECT_TRUE(c.transitions[1].fromAnyState());
    // This condition names no mode, and If is what the reader then assumes.
    EXPECT_EQ(c.transitions[1].conditions[0].mode, AnimatorConditionMode::If);
    EXPECT_FLOAT_EQ(c.transitions[1].exitTime, 0.25f);
    EXPECT_EQ(c.transitions[2].conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(c.transitions[2].conditions[0].threshold, 2);
}

TEST(AnimatorControllerTest, LoadsFilesAndNamesThemInErrors) {
    const std::string dir = std::string(PINFISH_TEST_DATA) + "/ui/";
    engine::AnimatorController c;
    std::string error;
    ASSERT_TRUE(engine::AnimatorController::load(dir + "switch.animator.json", c, error)) << error;
    EXPECT_EQ(c.states.size(), 2u);
    // The target still holds the controller loaded above. Neither failing load may alter it, which
    // the size check at the end confirms.
    EXPECT_FALSE(engine::AnimatorController::load(dir + "broken.animator.json", c, error));
    // The message has to carry the file name and tell bad JSON from a file that cannot be read.
    EXPECT_NE(error.find("broken.animator.json: not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(engine::AnimatorController::load(dir + "missing.animator.json", c, error));
    EXPECT_NE(error.find("missing.animator.json: cannot be read"), std::string::npos) << error;
    EXPECT_EQ(c.states.size(), 2u);
}

TEST(AnimatorControllerTest, BadDocumentsNameTheProblemAndChangeNothing) {
    // Each document is valid JSON, so parsing succeeds and the refusal has to come from the
    // controller reader. The message is only a fragment, which leaves the rest of the wording free
    // to change.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"states": [{"name": "A"}], "extra": 1})", "unknown key 'extra'"},
        {R"({"parameters": [{"name": "x", "type": "string"}], "states": [{"name": "A"}]})",
         "unknown type 'string'"},
        {R"({"parameters": [{"name": "x", "type": "int", "default": true}], "states": [{"name": "A"}]})",
         "'default' does not fit"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "no state 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "when": [{"param": "go"}]}]})",
         "no parameter 'go'"},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "when": [{"param": "n", "mode": "if"}]}]})",
         "cannot be tested that way"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A"}, {"name": "B"}],
             "transitions": [{"from": "A", "to": "B", "when": [{"param": "t", "mode": "ifNot"}]}]})",
         "only be tested with 'if'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "fires every frame"},
        {R"({"states": [{"name": "A"}], "default": "Z"})", "default state 'Z'"},
        {R"({"states": [{"name": "A", "color": [1, "x", 0]}]})", "colour parts must be numbers"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
        {R"({"states": []})", "no states"},
        {R"([1, 2])", "must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::AnimatorController out;
        // A marker no document contains: if it is still there afterwards, the failed read did not
        // overwrite the output.
        out.defaultState = "untouched";
        std::string error;
        EXPECT_FALSE(engine::AnimatorController::fromJson(nlohmann::json::parse(c.json), out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(out.defaultState, "untouched");
    }
}

}  // namespace
