// The engine's back-key route: one taker per press, the topmost thing on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/BackKeyTarget.h"

namespace {

using engine::BackKeyRoute;
using engine::BackKeyTarget;

// The command "Said" writes its argument into `said`, so the order in which targets took presses
// can be read back as a list of words.
class BackKeyRouteTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        ui().commands().add(
            "Said", [this](const engine::CommandCall& call) { said.emplace_back(call.argument); },
            engine().world().createObject("Commands")->lifetime());
    }
    // Press and release fall in separate frames, so a target that also reacted to the release
    // would leave a second entry in `said`.
    void press() {
        input().injectKeyDown(engine::Key::Back);
        step();
        input().injectKeyUp(engine::Key::Back);
        step();
    }
    // A page on its own canvas with a back button that says `word`, the target on the button.
    engine::GameObject* page(const std::string& name, int sortingOrder, const std::string& word) {
        engine::GameObject* root = canvas(name, sortingOrder);
        engine::Button* back = button(root, name + "Back", {200, 100});
        back->bind("Said(" + word + ")");
        back->gameObject().addComponent<BackKeyTarget>();
        return root;
    }
    std::vector<std::string> said;
};

TEST_F(BackKeyRouteTest, TheTopmostShownTargetTakesEachPressAndOnlyIt) {
    engine::GameObject* menu = page("Menu", 10, "menu");
    engine::GameObject* popup = page("Popup", 800, "popup");
    engine::GameObject* later = page("Later", 10, "later");  // same order as Menu, made later: on top of it
    int fallbacks = 0;
    // Returning true takes the press. The handler is tied to Menu's lifetime, and Menu is later
    // hidden but not destroyed, so the handler is still there for the last step.
    ui().backKey().add(
        BackKeyRoute::Layer::BelowUi,
        [&] {
            ++fallbacks;
            return true;
        },
        menu->lifetime());

    struct Step {
        engine::GameObject* hide;
        std::vector<std::string> said;
        int fallbacks;
    };
    // The rows build on one another: nothing is shown again and `said` is not cleared. Popup wins
    // at 800, Later beats Menu on the tie at 10, then Menu has its turn, and the fourth press
    // finds no target and reaches the fallback.
    const std::vector<Step> steps = {
        {nullptr, {"popup"}, 0},
        {popup, {"popup", "later"}, 0},
        {later, {"popup", "later", "menu"}, 0},
        {menu, {"popup", "later", "menu"}, 1},
    };
    for (const Step& s : steps) {
        if (s.hide) s.hide->setActive(false);
        press();
        EXPECT_EQ(said, s.said);
        EXPECT_EQ(fallbacks, s.fallbacks);
    }
}

TEST_F(BackKeyRouteTest, ATargetWithoutItsButtonRunsItsCommandsOrHoldsThePress) {
    engine::GameObject* root = canvas("Ad", 100);
    engine::Button* close = button(root, "Close", {200, 100});
    close->bind("Said(closed)");
    auto* target = root->addComponent<BackKeyTarget>();
    // The target sits on the canvas root, so hiding the button leaves the target itself active.
    // The button is therefore set by hand here, unlike in page(), where both share an object.
    target->button.reset(close);
    int fallbacks = 0;
    ui().backKey().add(
        BackKeyRoute::Layer::BelowUi,
        [&] {
            ++fallbacks;
            return true;
        },
        root->lifetime());

    struct Case {
        const char* what;
        bool shown, interactable;
        float scale;
        std::vector<std::string> commands;
        std::string said;  // "" for a held press
    };
    // A button that can be clicked gives "closed". Otherwise the target's own commands run, and if
    // it has none the press is still taken, with no effect. A scale of 0 counts as not clickable
    // although the button is active and interactable.
    const std::vector<Case> cases = {
        {"shown", true, true, 1, {}, "closed"},
        {"not up yet", false, true, 1, {}, ""},
        {"not interactable", true, false, 1, {}, ""},
        {"growing in from nothing", true, true, 0, {}, ""},
        {"not up, with commands", false, true, 1, {"Said(ran)"}, "ran"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        close->gameObject().setActive(c.shown);
        close->setInteractable(c.interactable);
        close->transform().setLocalScale({c.scale, c.scale});
        target->commands.clear();
        for (const auto& text : c.commands) target->commands.push_back(engine::CommandBinding::parse(text));
        press();
        EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_EQ(fallbacks, 0) << "nothing under the target hears the press";
    }
}

TEST_F(BackKeyRouteTest, HandlersAboveTheUiComeFirstAndEachLayerAsksByPriority) {
    page("Page", 10, "page");
    engine::GameObject* owner = world().createObject("Owner");
    std::vector<std::string> asked;
    bool overlayOpen = true;
    auto& route = ui().backKey();
    route.add(
        BackKeyRoute::Layer::AboveUi,
        [&] {
            asked.push_back("overlay");
            return overlayOpen;
        },
        owner->lifetime());
    auto below = [&](const char* name) {
        // `name` is captured by value because the parameter of `below` is gone by the time the
        // handler runs; `asked` outlives the presses, so a reference will do.
        return [&asked, name] {
            asked.push_back(name);
            return true;
        };
    };
    // "low" is added first, so "high" being asked before it must come from the priority, 1 against
    // 0, and not from the order of adding.
    route.add(BackKeyRoute::Layer::BelowUi, below("low"), owner->lifetime(), 0);
    route.add(BackKeyRoute::Layer::BelowUi, below("high"), owner->lifetime(), 1);

    press();
    EXPECT_EQ(asked, std::vector<std::string>{"overlay"});
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(route.lastTaker(), "above the UI");

    overlayOpen = false;
    world().find("Page")->setActive(false);
    asked.clear();
    press();
    EXPECT_EQ(asked, (std::vector<std::string>{"overlay", "high"}));

    // A handler goes with its owner.
    world().destroyImmediate(owner);
    asked.clear();
    press();
    // All three handlers shared the destroyed owner's lifetime and the page is still hidden, so
    // nobody is left to take this press.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(route.lastTaker(), "nothing");
}

}  // namespace
