// The shipped menu and pause pages, run headless: their buttons reach the page switch, the settings
// switches and the store, and their coin labels follow the wallet.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "economy/StorePageHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "levelplay/ScaleTween.h"
#include "screens/UiHandler.h"
#include "state/LevelPlayState.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"
#include "wallet/StoreManager.h"

namespace economy_test {
namespace {

using game::UiHandler;

// Works on whichever scene the test loaded. Pages are addressed by their index in the page switch,
// buttons and switches by object name.
class MenuPagesTest : public testing_support::GameSceneFixture {
  protected:
    // Dereferences the instance unchecked, so a scene with a UiHandler must be loaded first.
    UiHandler& screen() { return *UiHandler::instance(); }
    engine::GameObject* page(int i) { return screen().pageSwitch.pages.at(std::size_t(i)).get(); }
    // Active pages, by index.
    std::vector<int> shown() {
        // Looks at a page's own active flag and skips empty entries. Comparing the result with {0}
        // therefore also proves that no second page was left open.
        std::vector<int> out;
        for (std::size_t i = 0; i < screen().pageSwitch.pages.size(); ++i)
            if (auto* p = screen().pageSwitch.pages[i].get(); p && p->activeSelf()) out.push_back(int(i));
        return out;
    }
    // A missing path gives a string such as "<no Amount>", so the comparison fails with a readable
    // message instead of a null dereference. An object that is found must carry a Text.
    std::string text(engine::GameObject* under, const char* path) {
        engine::GameObject* o = under->findChild(path);
        if (!o) return "<no " + std::string(path) + ">";
        return o->getComponent<engine::Text>()->text;
    }
    bool isOn(const char* switchName) {
        return engine().world().find(switchName)->getComponent<engine::Animator>()->getBool("isOn");
    }
    // Tap, then let the leaving page go and the next one settle.
    void tapAndSettle(const char* name) {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(tapObject(name)) << name << " is not on screen";
        advanceSeconds(1.2);
    }
};

TEST_F(MenuPagesTest, MainMenuButtonsOpenTheirPagesAndTheSettingsPageStartsHidden) {
    loadScene("Menu");
    step();
    EXPECT_EQ(shown(), (std::vector<int>{}))
        << "the settings page is made with the scene, then hidden at once";
    // Page 0 appears on the second frame; after the first one no page is active.
    step();
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    advanceSeconds(1.2);

    struct Case {
        const char* button;
        int opens;
        const char* back;
    };
    // The numbers are page indices in the Menu scene; the same index can be another page
    // elsewhere, as 4 is the pause page in MainGame_New. PlayBtn stands last because its case has
    // no way back to page 0, where the other buttons are tapped.
    for (const Case& c :
         {Case{"HelpBtn", 1, "OkBtn"}, Case{"AboutBtn", 2, "BackBtn"}, Case{"SettingsBtn", 3, "CloseBtn"},
          Case{"StoreBtn", 6, "BackBtn"}, Case{"PlayBtn", 4, nullptr}}) {
        SCOPED_TRACE(c.button);
        tapAndSettle(c.button);
        EXPECT_EQ(shown(), (std::vector<int>{c.opens}));
        if (!c.back) continue;
        tapAndSettle(c.back);
        EXPECT_EQ(shown(), (std::vector<int>{0}));
    }
}

TEST_F(MenuPagesTest, SettingsSwitchesShowAndChangeTheSavedChoices) {
    // Set before the scene loads, so the page has non-default values to pick up. isOn is the
    // opposite of a mute flag: musicMuted true must show as isOn false. Sound is left alone and
    // shows on.
    game::SoundManager::musicMuted = true;
    game::Prefs::set(game::SavedKeys::vibration, false);
    loadScene("Menu");
    advanceSeconds(1.2);
    tapAndSettle("SettingsBtn");
    EXPECT_TRUE(isOn("SoundSwitch"));
    EXPECT_FALSE(isOn("MusicSwitch"));
    EXPECT_FALSE(isOn("VibrationSwitch"));

    tapAndSettle("SoundSwitch");
    EXPECT_TRUE(game::SoundManager::soundMuted);
    EXPECT_FALSE(isOn("SoundSwitch"));
    tapAndSettle("MusicSwitch");
    EXPECT_FALSE(game::SoundManager::musicMuted);
    tapAndSettle("VibrationSwitch");
    EXPECT_TRUE(game::Prefs::get(game::SavedKeys::vibration));
    // One entry in the whole list also shows that the sound and music taps did not vibrate.
    EXPECT_EQ(vibrator.vibrations(), (std::vector<std::int64_t>{200}))
        << "switching vibration on buzzes once";

    // Shown again, the page shows what was chosen.
    tapAndSettle("CloseBtn");
    tapAndSettle("SettingsBtn");
    // All three values are the reverse of those at the first opening, so a page that merely went
    // back to its starting look would fail.
    EXPECT_FALSE(isOn("SoundSwitch"));
    EXPECT_TRUE(isOn("MusicSwitch"));
    EXPECT_TRUE(isOn("VibrationSwitch"));
}

TEST_F(MenuPagesTest, CoinLabelsShowTheWalletAndTheStorePulsesOneOffer) {
    game::Prefs::set(game::SavedKeys::totalCoins, 250);
    loadScene("Menu");
    advanceSeconds(1.2);
    engine::GameObject* menuBar = page(0)->findDescendant("CoinBar");
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(text(menuBar, "Amount"), "+250");
    // No frame is stepped between this call and the check, so the label has to change within
    // AddCoins itself: 250 + 100 gives "+350".
    game::StoreManager::AddCoins(100, 0);
    EXPECT_EQ(text(menuBar, "Amount"), "+350") << "at once, not on a later frame";

    tapAndSettle("StoreBtn");
    // The store page has its own CoinBar, and it was closed when the coins were added. It must
    // still show the new amount.
    EXPECT_EQ(text(page(6)->findDescendant("CoinBar"), "Amount"), "+350");
    auto* storePage = game::StorePageHandler::instance();
    ASSERT_NE(storePage, nullptr);
    ASSERT_FALSE(storePage->items.empty());
    // Counts live tweens over all tiles, so two tweens on one tile count as 2. Tweens already
    // marked destroyed are left out.
    auto pulsing = [&] {
        int n = 0;
        for (const auto& tile : storePage->items)
            for (auto* t : tile->getComponents<game::ScaleTween>()) n += !t->isDestroyed();
        return n;
    };
    // The pulse is due 2 s after opening. tapAndSettle has used 1.2 s of that, so there is none
    // yet; one more second makes 2.2 s and the pulse is there.
    EXPECT_EQ(pulsing(), 0);
    advanceSeconds(1.0);
    EXPECT_EQ(pulsing(), 1);
    tapAndSettle("BackBtn");
    tapAndSettle("StoreBtn");
    EXPECT_EQ(pulsing(), 0) << "opening again stops the pulse";
    advanceSeconds(1.0);
    EXPECT_EQ(pulsing(), 1) << "opened twice, still one pulsing offer";
}

TEST_F(MenuPagesTest, PausePageHoldsTheSwitchesResumesRetriesAndLeaves) {
    loadScene("MainGame_New");
    step();
    EXPECT_FALSE(page(4)->activeSelf()) << "made with the scene, hidden before the first frame is drawn";
    advanceSeconds(1.5);
    // Game time stands still while paused: the page and its buttons must still work.
    auto pause = [&] {
        // Calls the flow directly instead of tapping a pause button. The half second lets page 4
        // open although the time scale is 0.
        screen().flow.PauseGame();
        advanceSeconds(0.5);
        EXPECT_EQ(shown(), (std::vector<int>{4}));
        EXPECT_FLOAT_EQ(engine().clock().timeScale(), 0.0f);
    };
    pause();
    tapAndSettle("VibrationSwitch");
    EXPECT_FALSE(game::Prefs::get(game::SavedKeys::vibration)) << "vibration starts on; the tap turns it off";
    tapAndSettle("ResumeBtn");
    EXPECT_EQ(shown(), (std::vector<int>{0}));
    EXPECT_FALSE(game::LevelPlayState::isPause);
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);

    pause();
    // The counter is static and may not start at 0, so only its growth by one is checked.
    const int retries = game::UiHandler::totalRetries;
    tapAndSettle("RetryBtn");
    EXPECT_EQ(game::UiHandler::totalRetries, retries + 1) << "the level scene is loaded again";
    EXPECT_EQ(activeScene(), "MainGame_New");
    // The retry was tapped at time scale 0, which must not carry over into the reloaded level.
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);

    // The reloaded level gets the same 1.5 s to start as the first one had before it is paused
    // again.
    advanceSeconds(1.5);
    pause();
    tapAndSettle("MenuBtn");
    EXPECT_EQ(activeScene(), "Menu");
    // Leaving from the pause page must restore the time scale as well, or the menu would start
    // with game time standing still.
    EXPECT_FLOAT_EQ(engine().clock().timeScale(), 1.0f);
}

}  // namespace
}  // namespace economy_test
