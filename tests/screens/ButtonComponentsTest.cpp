/*
 * Checks two components that share an object with a button and act on its taps: one plays a clip,
 * the other locks the button. Each test builds its buttons with makeButton, runs a frame so the
 * components start, and only then clicks. The sound manager has to exist before that frame,
 * because a component that starts without it adds no listener to its button.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "screens/ButtonSound.h"
#include "screens/PageBackButton.h"

namespace screens_test {
namespace {

class ButtonComponentsTest : public ScreenFixture {
  protected:
    template <class C>
    engine::Button* makeButton(C** out = nullptr) {
        // The button goes on before C, so C can find it on the same object. The out pointer lets a
        // test set fields of C before the first step.
        engine::GameObject* o = world().createObject("Button");
        auto* button = o->addComponent<engine::Button>();
        C* c = o->template addComponent<C>();
        if (out) *out = c;
        return button;
    }
};

TEST_F(ButtonComponentsTest, ButtonSoundPlaysClipZeroOfTheThirdSourceOnEveryTap) {
    game::SoundManager* sm = makeSoundManager();
    engine::Button* button = makeButton<game::ButtonSound>();
    step();
    EXPECT_FALSE(sm->source3->isPlaying());
    ASSERT_TRUE(button->click());
    EXPECT_TRUE(sm->source3->isPlaying());
    ASSERT_TRUE(sm->source3->clip());
    EXPECT_EQ(std::filesystem::path(sm->source3->clip()->path()).filename(), "button.wav");
}

TEST_F(ButtonComponentsTest, ButtonsStartedWithoutASoundPlayerGetNoActions) {
    engine::Button* sound = makeButton<game::ButtonSound>();
    game::PageBackButton* back = nullptr;
    engine::Button* backButton = makeButton<game::PageBackButton>(&back);
    step();
    EXPECT_EQ(sound->listenerCount(), 0u);
    EXPECT_EQ(backButton->listenerCount(), 0u);
    EXPECT_TRUE(backButton->click());
    EXPECT_TRUE(backButton->interactable());
}

TEST_F(ButtonComponentsTest, BackButtonLocksAfterATapAndUnlocksWhenShownAgainOnlyIfAsked) {
    makeSoundManager();
    for (bool activeOnEnable : {true, false}) {
        SCOPED_TRACE(activeOnEnable);
        game::PageBackButton* back = nullptr;
        engine::Button* button = makeButton<game::PageBackButton>(&back);
        back->ActiveOnEnable = activeOnEnable;
        step();
        EXPECT_EQ(back->btn.get(), button);
        ASSERT_TRUE(button->click());
        EXPECT_FALSE(button->interactable());
        EXPECT_FALSE(button->click()) << "a second tap does nothing";
        // Only hiding and showing the object gives the component a chance to unlock; with
        // ActiveOnEnable false the lock from the tap stays.
        button->gameObject().setActive(false);
        button->gameObject().setActive(true);
        EXPECT_EQ(button->interactable(), activeOnEnable);
    }
}

}  // namespace
}  // namespace screens_test
