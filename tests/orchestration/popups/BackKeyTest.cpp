// The back key in the shipped scenes, pressed as a player presses it: one press, one visible thing,
// taken by the topmost thing on screen (docs/popups.md has the table). The launch scene's kept
// objects (the orchestrator, the popups, the exit popup, the web view) are up in every case, and
// the cases run online with an exit link as well as offline: with a connection the exit page of
// the web view and the game's own pages used to answer the same press.
#include <functional>
#include <string>
#include <vector>

#include "economy/UpgradeHandler.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/GameAdController.h"
#include "orchestration/MoreGamesHandler.h"
#include "screens/UiHandler.h"
#include "services/ServiceSettings.h"
#include "services/TestAdOverlay.h"
#include "services/WebViewController.h"
#include "state/LevelPlayState.h"
#include "support/LevelScript.h"
#include "support/PopupsSupport.h"
#include "wallet/StoreManager.h"

namespace {

using popups_test::PopupsScene;
namespace keys = game::SavedKeys;

constexpr const char* kExitLink = "https://pinfish.example.com/exit";

class BackKey : public PopupsScene {
  protected:
    // The launch with consent given, the splash over; online (with an exit link) or offline.
    void start(bool online) {
        launchPastTheSplash();
        manager->settings.ExitLink = kExitLink;
        network.setReachable(online);
        bridge.clear();
    }
    bool exitPopupOpen() { return shown("ExitInNoNet"); }
    int calls(const std::string& prefix) {
        int n = 0;
        for (const auto& c : bridge.calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // The exit prompt of this connection: the web view's exit page online, the game's popup offline.
    bool exitPromptOpen() {
        if (network.isReachable())
            return calls("showExitView(") == 1 && calls("hideWebView(") == 0 && !exitPopupOpen();
        return exitPopupOpen() && calls("showExitView(") == 0;
    }
    // Nothing answered the press but the expected thing: no exit prompt of either kind.
    bool noExitPrompt() { return !exitPopupOpen() && calls("showExitView(") == 0; }
    void playLevel(const char* script) { playLevelScript(script); }

    void onTheMainMenu(bool online) {
        start(online);
        loadScene("Menu");
        advanceSeconds(1);
        ASSERT_TRUE(shown("MainMenuPage"));
        bridge.clear();
    }

    struct Row {
        const char* what;
        std::function<void()> reach;   // brings the game to the state, as the player does
        std::function<bool()> expect;  // what one press must have done, and nothing else
    };
    // Each row from a fresh install, offline and online: reach the state, press once, settle.
    void run(const char* scene, const std::vector<Row>& rows) {
        for (bool online : {false, true}) {
            for (const Row& row : rows) {
                SCOPED_TRACE(std::string(row.what) + (online ? ", online" : ", offline"));
                TearDown();
                store.deleteAll();
                SetUp();
                start(online);
                loadScene(scene);
                advanceSeconds(1.2);
                row.reach();
                if (HasFatalFailure()) return;
                bridge.clear();
                pressBack();
                advanceSeconds(0.5);
                EXPECT_TRUE(row.expect());
            }
        }
    }
};

TEST_F(BackKey, OnlineTheWebExitPageOpensOnOnePressAndClosesOnTheNext) {
    onTheMainMenu(true);
    pressBack();
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"showExitView(" + std::string(kExitLink) + ", " +
                                                     game::ServiceSettings::get().applicationId + ")"});
    EXPECT_TRUE(game::WebViewController::instance()->showExitView);
    EXPECT_FALSE(exitPopupOpen());
    bridge.clear();
    pressBack();
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"hideWebView()"});
    EXPECT_FALSE(game::WebViewController::instance()->showExitView);

    // An open more-games page is closed first, whatever is under it.
    game::WebViewController::instance()->ShowMoreGames();
    bridge.clear();
    pressBack();
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"hideWebView()"});
    EXPECT_TRUE(shown("MainMenuPage"));
}

TEST_F(BackKey, MenuSubPagesGoBackAndTheMainMenuOpensTheExitPrompt) {
    auto open = [this](const char* button, const char* page) {
        return [this, button, page] {
            ASSERT_TRUE(tapWhenReady(button));
            ASSERT_TRUE(advanceUntil([&] { return shown(page); }, 3)) << page;
            advanceSeconds(1);
        };
    };
    auto onPage = [this](int index) {
        return [this, index] {
            advanceSeconds(1);
            return pageShown(index) && noExitPrompt();
        };
    };
    std::vector<Row> rows;
    rows.push_back({"main menu", [] {}, [this] { return exitPromptOpen(); }});
    rows.push_back({"how to play", open("HelpBtn", "HowToPlayPage"), onPage(0)});
    rows.push_back({"about", open("AboutBtn", "AboutPage"), onPage(0)});
    rows.push_back({"settings", open("SettingsBtn", "SettingsPage"), onPage(0)});
    rows.push_back({"level map", open("PlayBtn", "LevelMapPage"), onPage(0)});
    rows.push_back({"store", open("StoreBtn", "StorePage"), onPage(0)});
    // Its own back button leads to the level map, and so does the key.
    rows.push_back({"fish collection", open("FishBtn", "FishCollectionPage"), onPage(4)});
    run("Menu", rows);
}

TEST_F(BackKey, TheTopPopupClosesAndNothingUnderItHearsThePress) {
    std::vector<Row> rows;
    auto rateOpen = [this] { ASSERT_TRUE(tapWhenReady("RateBtn")); };
    auto rateClosed = [this] { return !shown("RatePopup") && shown("MainMenuPage") && noExitPrompt(); };
    rows.push_back({"rate prompt", rateOpen, rateClosed});

    auto shareOpen = [this] {
        manager->prompts().openSharePopup();
        ASSERT_TRUE(advanceUntil([this] { return shown("SharePopup"); }, 1));
    };
    rows.push_back({"share prompt, before its close button", shareOpen,
                    [this] { return !shown("SharePopup") && noExitPrompt(); }});

    int coinsBefore = 0;
    auto claimOpen = [this, &coinsBefore] {
        coinsBefore = game::StoreManager::GetCoins();
        ASSERT_TRUE(game::AdManagerHooks::popups()->openCoinClaim(40, game::RewardDescType::WelcomeGift));
        advanceSeconds(1);
    };
    auto claimed = [this, &coinsBefore] {
        return !shown("CoinsClaimPopup") && game::StoreManager::GetCoins() == coinsBefore + 40 &&
               noExitPrompt();
    };
    rows.push_back({"coin claim: claimed", claimOpen, claimed});

    // The game's own exit popup open (opened offline): online with an exit link too, the press
    // closes it and the web view's exit page stays shut.
    auto exitPopup = [this] {
        const bool online = network.isReachable();
        network.setReachable(false);
        pressBack();
        network.setReachable(online);
        ASSERT_TRUE(exitPopupOpen());
    };
    rows.push_back({"the exit popup", exitPopup, [this] {
                        return !exitPopupOpen() && calls("showExitView(") == 0 && shown("MainMenuPage");
                    }});
    run("Menu", rows);
}

TEST_F(BackKey, TheDailyRewardIsClaimedByTheKeyOnlyOnceItsClaimButtonShows) {
    onTheMainMenu(true);
    ASSERT_TRUE(game::AdManagerHooks::popups()->openDailyReward());
    const int before = game::StoreManager::GetCoins();
    advanceSeconds(1);
    pressBack();
    EXPECT_TRUE(shown("DailyRewardPopup"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before);
    EXPECT_TRUE(noExitPrompt()) << "the press stays with the popup";
    advanceSeconds(3);
    pressBack();
    EXPECT_FALSE(shown("DailyRewardPopup"));
    EXPECT_EQ(game::StoreManager::GetCoins(), before + 50);
}

// A full-screen ad keeps every press until its close button is up; then a press closes it as that
// button does. Nothing under the ad hears a press meanwhile.
TEST_F(BackKey, AFullScreenAdClosesOnlyWhenItsCloseButtonIsThere) {
    onTheMainMenu(true);
    auto* overlay = game::TestAdOverlay::create(engine().world());
    step();
    int closed = 0;
    ASSERT_TRUE(overlay->showInterstitial("Test network", 2.0, [&] { ++closed; }));
    step();
    pressBack();
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(noExitPrompt());
    advanceSeconds(2.1);
    ASSERT_TRUE(overlay->closeButtonShown());
    pressBack();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(noExitPrompt());

    // A rewarded video can always be given up: its close button is there from the start.
    int early = 0, finished = 0;
    ASSERT_TRUE(overlay->showRewarded(
        "Test network", 5, [&] { ++finished; }, [&] { ++early; }));
    step();
    pressBack();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(early, 1);
    EXPECT_EQ(finished, 0);

    // The house video ad: its close button fills for 5 s first.
    auto* house = game::GameAdController::instance();
    ASSERT_NE(house, nullptr);
    house->Open();
    step();
    pressBack();
    EXPECT_TRUE(shown("GameAdPage"));
    advanceSeconds(5.1);
    pressBack();
    EXPECT_FALSE(shown("GameAdPage"));
    EXPECT_TRUE(noExitPrompt());
}

TEST_F(BackKey, InTheLevelItPausesResumesAndTakesEachPagesWayBack) {
    std::vector<Row> rows;
    rows.push_back({"playing", [] {},
                    [this] {
                        return shown("PausePage") && game::LevelPlayState::isPause &&
                               engine().clock().timeScale() == 0 && noExitPrompt();
                    }});

    auto paused = [this] {
        ASSERT_TRUE(tapWhenReady("PauseBtn"));
        ASSERT_TRUE(advanceUntil([this] { return shown("PausePage"); }, 2));
    };
    rows.push_back({"pause page", paused, [this] {
                        return !shown("PausePage") && pageShown(0) && !game::LevelPlayState::isPause &&
                               engine().clock().timeScale() == 1 && noExitPrompt();
                    }});

    auto collection = [this] {
        ASSERT_TRUE(tapWhenReady("FishBtn"));
        ASSERT_TRUE(advanceUntil([this] { return pageShown(3); }, 2));
    };
    rows.push_back({"fish collection", collection, [this] {
                        return !pageShown(3) && pageShown(0) && game::LevelPlayState::gameActive &&
                               noExitPrompt();
                    }});

    // No way back from a finished level: the page stays under the exit prompt.
    auto won = [this] {
        playLevel("winScript");
        ASSERT_TRUE(advanceUntil([this] { return pageShown(2); }, 30));
        ASSERT_TRUE(waitUntilTappable("NextBtn"));
    };
    rows.push_back({"level complete", won, [this] { return pageShown(2) && exitPromptOpen(); }});

    auto showPage = [this](int index, const char* button) {
        return [this, index, button] {
            game::UiHandler::instance()->pageSwitch.show(index);
            ASSERT_TRUE(advanceUntil([this, index] { return pageShown(index); }, 2));
            if (button) {
                ASSERT_TRUE(waitUntilTappable(button));
            }
        };
    };
    rows.push_back(
        {"bonus result", showPage(5, "BonusNextBtn"), [this] { return pageShown(5) && exitPromptOpen(); }});
    rows.push_back({"continue offer: no thanks", showPage(8, "NoThanksBtn"),
                    [this] { return !pageShown(8) && pageShown(1) && noExitPrompt(); }});
    // Its back button comes once the keys are spent; until then the page keeps the press.
    rows.push_back({"chest page, no back button yet", showPage(7, nullptr),
                    [this] { return pageShown(7) && !shown("ChestBackBtn") && noExitPrompt(); }});

    // The panel belongs to the level-complete page.
    auto moreGames = [this, won] {
        won();
        ASSERT_NE(game::MoreGamesHandler::instance(), nullptr);
        manager->settings.MgImgList = {nullptr};  // one game, its picture not here yet
        game::MoreGamesHandler::instance()->Open();
        ASSERT_TRUE(waitUntilTappable("MGCloseBtn"));
    };
    rows.push_back({"more-games panel", moreGames,
                    [this] { return !shown("MoreGamesPanel") && pageShown(2) && noExitPrompt(); }});

    auto failed = [this] {
        // Level 2's losing pins end on the fail page.
        game::Prefs::set(keys::challengesDone, 2);
        loadScene("MainGame_New");
        advanceSeconds(1.2);
        playLevel("loseScript");
        ASSERT_TRUE(advanceUntil([this] { return pageShown(1); }, 30));
        ASSERT_TRUE(waitUntilTappable("MenuBtn"));
    };
    rows.push_back(
        {"level failed: to the menu", failed, [this] { return activeScene() == "Menu" && noExitPrompt(); }});
    run("MainGame_New", rows);
}

TEST_F(BackKey, TheNewFishPanelOpensTheCollectionOnTheNewFish) {
    start(false);
    game::Prefs::set(keys::fishesAvail, 2);
    game::LevelPlayState::completesCount = 4;
    loadScene("MainGame_New");
    advanceSeconds(1.2);
    playLevel("winScript");
    ASSERT_TRUE(advanceUntil([this] { return pageShown(6); }, 30));
    ASSERT_TRUE(waitUntilTappable("SeeFishBtn"));
    pressBack();
    EXPECT_TRUE(pageShown(3));
    EXPECT_FALSE(pageShown(6));
    EXPECT_EQ(game::UpgradeHandler::selectUpgrade, 3);
    // Then the collection's way back: the level-complete page again.
    advanceSeconds(0.5);
    pressBack();
    EXPECT_FALSE(pageShown(3));
    EXPECT_TRUE(pageShown(2));
    EXPECT_TRUE(noExitPrompt());
}

TEST_F(BackKey, OtherScenesAndTheLaunch) {
    // The reminders scene has a way back: to the menu.
    start(true);
    loadScene("PushController");
    advanceSeconds(0.5);
    pressBack();
    step();
    EXPECT_EQ(activeScene(), "Menu");
    EXPECT_TRUE(noExitPrompt());

    // The loading bar has none: the exit prompt.
    network.setReachable(false);
    loadScene("Loading");
    advanceSeconds(0.5);
    pressBack();
    EXPECT_TRUE(exitPopupOpen());
    pressBack();
    EXPECT_FALSE(exitPopupOpen());
}

TEST_F(BackKey, DuringTheSplashAndOnTheWelcomePageTheExitPromptOpensOnTopOfThem) {
    // A first launch: the welcome page under the splash movie.
    launch();
    step();
    advanceSeconds(0.5);
    ASSERT_TRUE(shown("Movie"));
    pressBack();
    ASSERT_TRUE(exitPopupOpen());
    advanceSeconds(0.8);
    ASSERT_TRUE(shown("Movie")) << "the splash still plays";
    auto& ui = runtime().ui();
    const auto no = ui.objectCentre("ExitNoBtn");
    ASSERT_TRUE(no);
    EXPECT_EQ(ui.buttonAt(*no), object("ExitNoBtn")->getComponent<engine::Button>())
        << "the prompt is on top";
    pressBack();
    EXPECT_FALSE(exitPopupOpen());

    advanceSeconds(2);
    ASSERT_TRUE(shown("WelcomePage"));
    pressBack();
    EXPECT_TRUE(exitPopupOpen());
    EXPECT_TRUE(shown("WelcomePage"));
    pressBack();
    EXPECT_FALSE(exitPopupOpen());
    EXPECT_TRUE(shown("WelcomePage")) << "the consent is still asked for";
}

}  // namespace
