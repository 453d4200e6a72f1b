// The counting text: 0 up to the value over its duration after its delay, whole numbers, the value
// itself last; a new count replaces the running one; content starts it by button command.
#include <climits>
#include <string>
#include <vector>

#include "LoadingTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CommandBinding.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/ValueScrollAnim.h"
#include "support/GameSceneFixture.h"
#include "support/LogLines.h"

namespace {

using game::ValueScrollAnim;
using loading_test::LoadingUnitFixture;
using testing_support::GameSceneFixture;

// Builds a counting text with its default timing and samples what it shows frame by frame, so the
// tests can judge the whole run and not just its end.
class CountingText : public LoadingUnitFixture {
  protected:
    ValueScrollAnim* make() {
        world().beginBatch();
        engine::GameObject* object = world().createObject("Score");
        text = object->addComponent<engine::Text>();
        // Marks the text as untouched: while it still reads this, the count has written nothing.
        text->text = "before";
        auto* anim = object->addComponent<ValueScrollAnim>();
        world().endBatch();
        return anim;
    }
    // Frames until `seconds` of game time have passed, with the text after each.
    std::vector<std::string> record(double seconds) {
        std::vector<std::string> shown;
        // The small tolerance keeps rounding in the summed frame times from adding an extra frame
        // at the end.
        const double end = clock().time() + seconds - 1e-9;
        while (clock().time() < end) {
            step();
            shown.push_back(text->text);
        }
        return shown;
    }
    engine::Text* text = nullptr;
};

TEST_F(CountingText, CountsLinearlyInWholeNumbersAfterTheDelayEndingOnTheValue) {
    ValueScrollAnim* anim = make();
    ASSERT_FLOAT_EQ(anim->duration, 2.0f);
    ASSERT_FLOAT_EQ(anim->delay, 1.0f);
    anim->ShowValue(90);

    // Stops short of the 1 s delay, so every sample must still be the placeholder. The next
    // recording runs to 3.15 s, just past the 3 s that delay and duration take together.
    const auto waiting = record(0.95);
    for (const auto& t : waiting) EXPECT_EQ(t, "before") << "nothing is written during the delay";

    // The first frames may still be waiting; after that only rising whole numbers up to the value.
    const auto counting = record(2.2);
    int last = -1;
    for (const auto& t : counting) {
        // The placeholder is mapped to -1 because std::stoi would throw on it; being below 0, it
        // also fits the rising order.
        const int v = t == "before" ? -1 : std::stoi(t);
        EXPECT_GE(v, last) << "counts up from 0";
        EXPECT_LE(v, 90);
        last = v;
    }
    EXPECT_EQ(counting.back(), "90");
    // Halfway through the count (2 s after the call) the text is near half the value.
    const int half = std::stoi(counting[std::size_t(1.05 * 60)]);
    EXPECT_NEAR(half, 45, 2);
}

TEST_F(CountingText, ANewCountReplacesTheRunningOne) {
    ValueScrollAnim* anim = make();
    // With no delay, one second falls in the middle of the 2 s count, near 500 of 1000.
    anim->delay = 0;
    anim->ShowValue(1000);
    record(1.0);
    const int partway = std::stoi(text->text);
    EXPECT_GT(partway, 0);
    EXPECT_LT(partway, 1000);

    anim->ShowValue(10);
    // The recording outlasts the rest of the first count, so a leftover writer would show up as a
    // number far above 10.
    const auto after = record(3.0);
    for (const auto& t : after) EXPECT_LE(std::stoi(t), 10) << "the old count no longer writes";
    EXPECT_EQ(after.back(), "10");
}

TEST_F(CountingText, LargeAndNegativeValuesEndExactly) {
    // A float cannot hold INT_MAX or 16777217 (2 to the power 24, plus 1) exactly; the latter
    // would become 16777216. The last write must therefore be the integer itself. The negative
    // value checks a count that runs downwards.
    for (int value : {INT_MAX, 16777217, -250}) {
        ValueScrollAnim* anim = make();
        anim->ShowValue(value);
        // Just longer than the default delay and duration, 1 s and 2 s.
        record(3.1);
        EXPECT_EQ(text->text, std::to_string(value));
        world().destroy(&anim->gameObject());
        step();
    }
}

class CountingTextCommand : public GameSceneFixture {};

TEST_F(CountingTextCommand, AButtonCommandStartsTheCountOnItsTarget) {
    loadScene("Menu");
    auto& world = engine().world();
    world.beginBatch();
    engine::GameObject* score = world.createObject("Score");
    auto* text = score->addComponent<engine::Text>();
    auto* anim = score->addComponent<ValueScrollAnim>();
    anim->delay = 0;
    anim->duration = 0.5f;
    engine::GameObject* button = world.createObject("Button");
    world.endBatch();

    auto& commands = runtime().ui().commands();
    auto binding = engine::CommandBinding::parse("ValueScrollAnim.ShowValue(42)");
    // The target decides which object counts; the button passed to run() has no counting text of
    // its own.
    binding.target = score;
    ASSERT_TRUE(commands.run(binding, button));
    advanceSeconds(0.6);
    EXPECT_EQ(text->text, "42");

    // A bad argument or a button without the component is refused with a log line.
    testing_support::LogLines log;
    text->text = "kept";
    // No target is set here, so the object passed to run() is the one used. True is returned even
    // though the argument is refused, so the result does not show whether a count began.
    EXPECT_TRUE(commands.run(engine::CommandBinding::parse("ValueScrollAnim.ShowValue(many)"), score));
    EXPECT_TRUE(commands.run(engine::CommandBinding::parse("ValueScrollAnim.ShowValue(5)"), button));
    advanceSeconds(0.6);
    EXPECT_EQ(text->text, "kept");
    // One line for each of the two refused commands.
    EXPECT_EQ(log.lines.size(), 2u);
}

// Several counting texts share one command name. Removing the newest must leave the command
// working for those that remain, and removing the last must take it away.
TEST_F(CountingTextCommand, TheCommandOutlivesALaterCountingTextThatIsGone) {
    loadScene("Menu");
    auto& world = engine().world();
    auto make = [&](const char* name) {
        world.beginBatch();
        engine::GameObject* object = world.createObject(name);
        object->addComponent<engine::Text>();
        auto* anim = object->addComponent<ValueScrollAnim>();
        anim->delay = 0;
        anim->duration = 0.2f;
        world.endBatch();
        return object;
    };
    engine::GameObject* first = make("First");
    engine::GameObject* second = make("Second");
    world.destroy(second);
    // The frame lets the destruction finish before the command is tried.
    step();

    auto binding = engine::CommandBinding::parse("ValueScrollAnim.ShowValue(7)");
    binding.target = first;
    ASSERT_TRUE(runtime().ui().commands().run(binding, first));
    advanceSeconds(0.3);
    EXPECT_EQ(first->getComponent<engine::Text>()->text, "7");

    world.destroy(first);
    step();
    EXPECT_EQ(runtime().ui().commands().resolve("ValueScrollAnim.ShowValue"), nullptr)
        << "gone with the last counting text";
}

}  // namespace
