/*
 * Builds pages from sets of elements and checks how they slide, fade, grow and pulse, and how the
 * controller swaps one page for another. Activating a page starts its tween-in and locks its
 * buttons for a time summed from its sets; a switch runs the tween-out, hides the old page once
 * that time is over and shows the new one on a later frame. Tests of a single page activate it
 * directly, while tests of a switch put pages under a handler and first step some frames, so that
 * its own start switch is done. Positions, alpha and scale are read from the elements between
 * frames.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "state/LogText.h"

namespace screens_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using game::UIBase;

class PageFrameworkTest : public ScreenFixture {
  protected:
    // Sets the elements of a set under the page.
    void fill(game::UiElementSet& set, GameObject& page, int n, const std::string& prefix, Vec2 at = {}) {
        // Replaces what the set held; with `at` left out the elements rest at the origin, so a
        // slid position equals the bare offset.
        set.elements = elements(&page, n, prefix, at);
    }
    // Uses at(), so a set that was never filled throws instead of reading past its end.
    static GameObject* first(const game::UiElementSet& set) { return set.elements.at(0).get(); }
};

// The 0.43 s is one set's 0.4 s tween plus 0.01 s for each of its three elements.
TEST_F(PageFrameworkTest, ThreeTopElementsWithDefaultsUnlockTheButtonsAt043AfterEachActivation) {
    engine::Button* button = nullptr;
    UIBase* ui = makePage("Page", false, [&](UIBase& u, GameObject& page) {
        fill(u.topElements, page, 3, "Top");
        // The button sits on an element that itself slides in, and it must also be listed in
        // `buttons` for the page to lock it.
        button = first(u.topElements)->addComponent<engine::Button>();
        u.buttons.emplace_back(button);
    });
    GameObject& page = ui->gameObject();

    for (int round = 0; round < 2; ++round) {
        const double shownAt = now();
        page.setActive(true);
        EXPECT_FALSE(button->interactable());
        // Stops a hair before 0.43 s, since summed frame times may fall just short of the exact
        // value; the check after the loop allows less than one frame more.
        while (now() < shownAt + 0.43 - 1e-6) {
            ASSERT_FALSE(button->interactable()) << "tapped at " << now() - shownAt << " s, round " << round;
            step();
        }
        EXPECT_LT(now() - shownAt, 0.43 + kFrame);
        EXPECT_TRUE(button->interactable()) << "round " << round;
        // The sum is taken once: the second showing waits the same 0.43 s.
        EXPECT_FLOAT_EQ(ui->totalDelay, 0.43f);
        runUntil(now() + 0.5);
        // The page has to go inactive between rounds, or the next setActive(true) would not be a
        // new activation.
        page.setActive(false);
        step();
    }
}

TEST_F(PageFrameworkTest, FourSlidingSetsHideTheLeavingPageAfterTheSumOfTheirTimesPlusAFifth) {
    // Away from the origin, so the checks tell an offset from the rest position apart from a fixed
    // target: the top element must end at (10, 520), not (0, 500).
    Vec2 rest{10, 20};
    UIBase* ui = makePage("A", false, [&](UIBase& u, GameObject& page) {
        fill(u.topElements, page, 1, "Top", rest);
        fill(u.bottomElements, page, 1, "Bottom", rest);
        fill(u.leftElements, page, 1, "Left", rest);
        fill(u.rightElements, page, 1, "Right", rest);
    });
    GameObject* other = makePlainPage("B", false);
    game::UiHandler* handler = makeHandler({&ui->gameObject(), other});
    runUntil(1.0);  // the controller's start shows page 0
    ASSERT_TRUE(ui->gameObject().activeSelf());

    const double switchAt = now();
    handler->pageSwitch.show(1);
    // The slides take 0.4 s and run together, so 0.5 s is enough for all four, although the hide
    // waits for their sum.
    runUntil(switchAt + 0.5);
    // Every element has reached its slid-out place by now...
    EXPECT_EQ(first(ui->topElements)->transform().localPosition(), rest + Vec2(0, 500));
    EXPECT_EQ(first(ui->bottomElements)->transform().localPosition(), rest + Vec2(0, -500));
    EXPECT_EQ(first(ui->leftElements)->transform().localPosition(), rest + Vec2(-500, 0));
    EXPECT_EQ(first(ui->rightElements)->transform().localPosition(), rest + Vec2(500, 0));
    EXPECT_FLOAT_EQ(alphaOf(first(ui->topElements)), 0.0f);
    // ...yet the page stays until 4 x 0.4 + 0.2 s.
    while (now() < switchAt + 1.8 - 1e-6) {
        ASSERT_TRUE(ui->gameObject().activeSelf()) << "hidden at " << now() - switchAt << " s";
        step();
    }
    EXPECT_FALSE(ui->gameObject().activeSelf());
    EXPECT_TRUE(other->activeSelf());
    for (auto* set : {&ui->topElements, &ui->bottomElements, &ui->leftElements, &ui->rightElements})
        EXPECT_EQ(first(*set)->transform().localPosition(), rest) << "the slide-out is undone on hiding";
}

TEST_F(PageFrameworkTest, TopSetGateKeepsItStillOnTheWayInButItStillSlidesOut) {
    UIBase* ui = makePage("Page", true, [&](UIBase& u, GameObject& page) {
        // Whatever its name suggests, this flag decides whether the top set slides and fades in.
        // The tween-out does not look at it, as the end of the test shows.
        u.needBtnOpenSound = false;
        fill(u.topElements, page, 1, "Top");
        fill(u.bottomElements, page, 1, "Bottom");
    });
    GameObject* top = first(ui->topElements);
    GameObject* bottom = first(ui->bottomElements);
    // Early enough in the 0.4 s slide for an element that is moving to be clearly off its rest
    // position.
    step(6);  // 0.1 s into the tween-in
    EXPECT_EQ(top->transform().localPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(alphaOf(top), 1.0f);
    EXPECT_LT(bottom->transform().localPosition().y, -1.0f) << "the ungated set does slide in";
    EXPECT_LT(alphaOf(bottom), 1.0f);
    // Two sets of one element each give 2 x 0.41 = 0.82 s, so switching the top set off does not
    // unlock the buttons sooner.
    EXPECT_FLOAT_EQ(ui->totalDelay, 2 * (0.4f + 0.01f)) << "the gated set still counts";

    runUntil(1.0);
    ui->TweenOutAllElements();
    runUntil(1.5);
    EXPECT_EQ(top->transform().localPosition(), Vec2(0, 500));
    EXPECT_FLOAT_EQ(alphaOf(top), 0.0f);
}

TEST_F(PageFrameworkTest, PageWithoutFadeFadesNothingInButStillFadesOut) {
    UIBase* ui = makePage("Page", true, [&](UIBase& u, GameObject& page) {
        u.needFade = false;
        fill(u.leftElements, page, 1, "Left");
        fill(u.onlyFadeElements, page, 1, "Fade");
    });
    GameObject* left = first(ui->leftElements);
    GameObject* fade = first(ui->onlyFadeElements);
    // Thirty frames are 0.5 s, longer than the 0.4 s tween, so a fade at any point of the way in
    // would be caught.
    for (int i = 0; i < 30; ++i) {
        ASSERT_FLOAT_EQ(alphaOf(left), 1.0f);
        // The fade-only element is also checked through its text colour, because its alpha has to
        // reach what is drawn.
        ASSERT_FLOAT_EQ(fade->getComponent<engine::Text>()->color().a, 1.0f);
        step();
    }
    EXPECT_EQ(left->transform().localPosition(), Vec2(0, 0)) << "it slid in all the same";

    ui->TweenOutAllElements();
    runUntil(now() + 0.45);
    EXPECT_FLOAT_EQ(alphaOf(left), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf(fade), 0.0f);
    EXPECT_FLOAT_EQ(fade->getComponent<engine::Text>()->color().a, 0.0f);
}

TEST_F(PageFrameworkTest, PageThatDoesNotTweenOutIsHiddenWithinTheSwitchCall) {
    UIBase* ui = makePage("A", false, [&](UIBase& u, GameObject& page) {
        u.needTweenOut = false;
        fill(u.topElements, page, 2, "Top");
    });
    GameObject* plain = makePlainPage("Plain", false);
    game::UiHandler* handler = makeHandler({&ui->gameObject(), plain, makePlainPage("C", false)});
    step(3);
    ASSERT_TRUE(ui->gameObject().activeSelf());
    // Activated by hand so that two pages are up at once; the switch has to hide both and remember
    // the higher index, 1.
    plain->setActive(true);
    handler->pageSwitch.show(2);
    // No frame is stepped between the switch and these checks, so a hide put off to the next frame
    // would fail.
    EXPECT_FALSE(ui->gameObject().activeSelf());
    EXPECT_FALSE(plain->activeSelf()) << "a page without a page component goes at once too";
    EXPECT_EQ(handler->pageSwitch.lastPageIndex, 1) << "the highest active index";
    EXPECT_EQ(handler->pageSwitch.currentPageIndex, 2);
}

TEST_F(PageFrameworkTest, TheRequestedPageShowsOnALaterFrameAndAfterItsDelay) {
    GameObject* a = makePlainPage("A", false);
    GameObject* b = makePlainPage("B", false);
    game::UiHandler* handler = makeHandler({a, b});
    step(3);
    ASSERT_TRUE(a->activeSelf());
    // A delay of zero still means the next frame: the old page goes inside the call, and neither
    // page is active until the step.
    handler->ShowPage(1, 0);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf()) << "not within the call";
    step();
    EXPECT_TRUE(b->activeSelf());

    const double at = now();
    handler->ShowPage(0, 0.5f);
    // The delay holds back the new page and not the hide, so for half a second no page is up.
    EXPECT_FALSE(b->activeSelf());
    runBefore(at + 0.5);
    EXPECT_FALSE(a->activeSelf());
    runUntil(at + 0.5);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PageFrameworkTest, GrowElementStaysAtScaleZeroUntilItsDelay) {
    UIBase* ui = makePage("Page", true, [&](UIBase& u, GameObject& page) {
        fill(u.scaleElements, page, 1, "Grow");
        u.scaleElements.Delay = 0.3f;
        // A linear curve does not overshoot, so the scale partway through must lie between 0 and
        // 1.
        u.momentEaseIn = engine::Ease::Linear;
    });
    GameObject* grow = first(ui->scaleElements);
    runBefore(0.3);
    EXPECT_EQ(grow->transform().localScale(), Vec2(0, 0));
    // Growth began at 0.3 s, so this is 0.2 s into it.
    runUntil(0.5);
    EXPECT_GT(grow->transform().localScale().x, 0.2f);
    EXPECT_LT(grow->transform().localScale().x, 1.0f);
    runUntil(0.8);
    EXPECT_EQ(grow->transform().localScale(), Vec2(1, 1));
    EXPECT_FLOAT_EQ(ui->totalDelay, 0.0f) << "the grow set does not lock the buttons";
}

// Showing a page again while it is still leaving calls its hide off (a pending hide would
// otherwise leave the screen blank), also when the switch away cut its tween-in short.
TEST_F(PageFrameworkTest, QuickBackAndForthEndsOnTheShownPageWithItsElementsInPlace) {
    const Vec2 rest{0, 100};
    UIBase* ui = makePage("A", false, [&](UIBase& u, GameObject& page) {
        fill(u.topElements, page, 2, "Top", rest);
        fill(u.rightElements, page, 1, "Right", rest);
    });
    UIBase* other =
        makePage("B", false, [&](UIBase& u, GameObject& page) { fill(u.leftElements, page, 1, "Left"); });
    game::UiHandler* handler = makeHandler({&ui->gameObject(), &other->gameObject()});

    step(2);
    ASSERT_TRUE(ui->gameObject().activeSelf());
    step(6);  // mid tween-in
    // Leaves after 0.1 s of a 0.4 s slide, so the tween-out begins with the elements short of
    // their rest position.
    handler->pageSwitch.show(1);
    step(3);
    // Comes back three frames later, long before the leaving page's hide is due at 2 x 0.4 + 0.2 =
    // 1 s. The 3 s that follow outlast that moment, so a hide still pending would show.
    handler->pageSwitch.show(0);
    runUntil(now() + 3.0);
    EXPECT_TRUE(ui->gameObject().activeSelf());
    EXPECT_FALSE(other->gameObject().activeSelf());
    // A tween that took the position at the moment of the switch as its rest would end beside the
    // real one; both the place and full alpha must be restored.
    for (auto& e : ui->topElements.elements) {
        EXPECT_EQ(e->transform().localPosition(), rest);
        EXPECT_FLOAT_EQ(alphaOf(e.get()), 1.0f);
    }
    EXPECT_EQ(first(ui->rightElements)->transform().localPosition(), rest);

    // The same page asked for again while shown stays shown.
    handler->pageSwitch.show(0);
    runUntil(now() + 3.0);
    EXPECT_TRUE(ui->gameObject().activeSelf());
    EXPECT_EQ(first(ui->rightElements)->transform().localPosition(), rest);
}

TEST_F(PageFrameworkTest, PulseRunsWithoutEndUntilStoppedAndOnlyWhenEnabled) {
    UIBase* ui =
        makePage("Page", true, [&](UIBase& u, GameObject& page) { fill(u.AnimElements, page, 1, "Pulse"); });
    GameObject* pulse = first(ui->AnimElements);
    // With IsScaleAnim off the call must do nothing, so the scale is still exactly 1 at 0.3 s.
    ui->ScaleLoopObjects();
    runUntil(0.3);
    EXPECT_EQ(pulse->transform().localScale(), Vec2(1, 1)) << "IsScaleAnim is off";

    ui->IsScaleAnim = true;
    ui->ScaleLoopObjects();
    // Start outside the range of a pulse, so the first sample replaces both.
    float lo = 10, hi = 0;
    while (now() < 5.0) {
        step();
        // Sampled in the last second alone, so a pulse that ended after a loop or two would leave
        // no spread.
        if (now() > 4.0) {
            lo = std::min(lo, pulse->transform().localScale().x);
            hi = std::max(hi, pulse->transform().localScale().x);
        }
    }
    EXPECT_GT(hi - lo, 0.05f) << "still pulsing after several loops";
    ui->StopScaleLoopObjects();
    // Stopping freezes the scale wherever the pulse was; it is not put back to 1.
    const Vec2 held = pulse->transform().localScale();
    runUntil(6.0);
    EXPECT_EQ(pulse->transform().localScale(), held);
}

TEST_F(PageFrameworkTest, ControllerStartsOnStartPageIndexAndLogsTheSwitch) {
    // A static read when the controller starts, so it has to be set before the first step.
    game::UiHandler::StartPageIndex = 1;
    // Active from the outset, so the start switch must hide this page as well as show B.
    GameObject* a = makePlainPage("A", true);
    GameObject* b = makePlainPage("B", false);
    game::UiHandler* handler = makeHandler({a, b});
    EXPECT_EQ(game::UiHandler::instance(), handler);
    step();  // starts run, the switch begins
    EXPECT_TRUE(log.has(game::LogText::startPageIndex + std::string("1")));
    EXPECT_TRUE(log.has(game::LogText::showPage + std::string("1")));
    step();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    world().destroy(&handler->gameObject());
    // One frame after destroy the instance must be null, or later callers would reach a dead
    // controller.
    step();
    EXPECT_EQ(game::UiHandler::instance(), nullptr);
}

}  // namespace
}  // namespace screens_test
