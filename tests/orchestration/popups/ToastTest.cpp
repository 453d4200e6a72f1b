// The game's toast over the launch scene with the desktop phone bridge: it fades in, stays and
// fades out in unscaled time, queues what comes next, takes no taps; sharing on a desktop copies
// the share text and link to the clipboard and says so in a toast.
#include <SDL.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "orchestration/AdManager.h"
#include "orchestration/popups/ToastOverlay.h"
#include "platform/FakeNetworkReachability.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "services/Network.h"
#include "services/ServicePagesView.h"
#include "services/ServicePlatforms.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/GameSceneFixture.h"
#include "support/SkipOutsideCi.h"

namespace {

using platform::DesktopPhoneBridge;

class Toasts : public testing_support::GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        game::Prefs::set(game::SavedKeys::IsGotWelcomeGift, true);
        loadScene("Launch");
        game::AdManager::instance()->IsMenuLoaded = true;  // stay on the launch scene
        step();
        advanceSeconds(2.2);  // the splash movie over everything ends
        toast = game::ToastOverlay::instance();
        ASSERT_NE(toast, nullptr);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool panelShown() {
        auto* panel = engine().world().find("ToastPanel");
        return panel && panel->activeInHierarchy();
    }
    std::string shownText() {
        auto* o = engine().world().find("ToastText");
        return o ? o->getComponent<engine::Text>()->text : "<no toast text>";
    }
    // The desktop clipboard needs the video subsystem; the dummy driver keeps it in memory.
    bool startVideo() {
        if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return videoStarted;
    }

    int quits = 0;
    DesktopPhoneBridge bridge{[this] { ++quits; }};
    platform::FakeNetworkReachability network{false};
    app::InstalledServices services{[this](app::Services& s) {
        s.reachability = &network;
        s.bridge = &bridge;
    }};
    game::ToastOverlay* toast = nullptr;
    bool videoStarted = false;
};

TEST_F(Toasts, AToastFadesInStaysFadesOutAndTheNextFollowsAlsoWhileTheGameIsPaused) {
    EXPECT_FALSE(panelShown());
    engine().clock().setTimeScale(0);  // a paused game: toasts run on unscaled time
    game::AdManager::instance()->forwards().showToast("Video not ready to display");
    game::AdManager::instance()->forwards().showToast(
        "Video not ready to display");  // pressed twice: one toast
    game::AdManager::instance()->forwards().showToast("Second");
    EXPECT_EQ(toast->waiting(), 1u);

    struct Moment {
        double at;  // seconds since the first toast
        const char* text;
        float minOpacity, maxOpacity;
    };
    const Moment moments[] = {
        {0.1, "Video not ready to display", 0.2f, 0.6f},  // fading in over 0.25 s
        {1.0, "Video not ready to display", 1.0f, 1.0f},
        {2.7, "Video not ready to display", 1.0f, 1.0f},  // still fully shown at the end of its stay
        {3.0, "Video not ready to display", 0.3f, 0.7f},  // fading out over 0.5 s
        {3.4, "Second", 0.2f, 0.8f},
        {5.0, "Second", 1.0f, 1.0f},
        {6.6, "", 0.0f, 0.0f},
    };
    double now = 0;
    for (const Moment& m : moments) {
        advanceSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(toast->current(), m.text) << "at " << m.at << " s";
        EXPECT_GE(toast->opacity(), m.minOpacity) << "at " << m.at << " s";
        EXPECT_LE(toast->opacity(), m.maxOpacity) << "at " << m.at << " s";
        EXPECT_EQ(panelShown(), *m.text != 0) << "at " << m.at << " s";
        if (*m.text) {
            EXPECT_EQ(shownText(), m.text);
            auto* text = engine().world().find("ToastText")->getComponent<engine::Text>();
            EXPECT_NEAR(text->color().a, toast->opacity(), 1e-4) << "the text fades with its box";
        }
    }
}

TEST_F(Toasts, NoVideoAnywhereSaysSoWithoutTheMessagesDashes) {
    auto* manager = game::AdManager::instance();
    manager->settings.RotationVideoAdsList = {2};
    manager->ShowRewardVideoWithCallback([](bool) {});  // no network has a video
    step();
    EXPECT_EQ(toast->current(), "Video not ready to display");
    EXPECT_EQ(shownText(), "Video not ready to display");
    for (const char* blank : {"", " - -- "}) {
        toast->show(blank);
        EXPECT_EQ(toast->waiting(), 0u) << "\"" << blank << "\"";
    }
}

TEST_F(Toasts, AToastTakesNoTapMeantForTheGameUnderIt) {
    // A full-screen button of the game under the popup canvas.
    engine::GameObject* canvas = engine().world().createObject("GameCanvas");
    canvas->addComponent<engine::Canvas>()->sortingOrder = 0;
    engine::GameObject* under = engine().world().createObject("UnderBtn", canvas);
    under->addComponent<engine::RectTransform>()->stretchToParent();
    under->addComponent<engine::Image>();
    int presses = 0;
    under->addComponent<engine::Button>()->addListener([&] { ++presses; });
    step();

    toast->show("Level saved");
    advanceSeconds(0.5);
    ASSERT_TRUE(panelShown());
    ASSERT_TRUE(tapObject("ToastText"));
    EXPECT_EQ(presses, 1);
}

TEST_F(Toasts, SharingOnTheDesktopCopiesTheTextAndLinkAndSaysSo) {
    auto* manager = game::AdManager::instance();
    manager->settings.ShareUrl = "https://pinfish.example.com/share";
    manager->settings.ShareDesc = "Pull the pins with me!";
    if (!startVideo()) SKIP_OUTSIDE_CI("no video subsystem: " << SDL_GetError());
    SDL_SetClipboardText("");

    manager->FacebookShare(0);
    char* copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "Pull the pins with me! https://pinfish.example.com/share");
    SDL_free(copied);
    EXPECT_EQ(toast->current(), DesktopPhoneBridge::kSharedToast);

    // The plain share copies its one text.
    advanceSeconds(3.5);
    manager->linkOuts().shareText();
    copied = SDL_GetClipboardText();
    EXPECT_STREQ(copied, "Pull the pins with me! https://pinfish.example.com/share");
    SDL_free(copied);
    EXPECT_EQ(toast->current(), DesktopPhoneBridge::kTextSharedToast);

    // Without a clipboard nothing is copied, and the player hears it did not work.
    advanceSeconds(3.5);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    EXPECT_FALSE(bridge.share("text", "https://pinfish.example.com/share"));
    EXPECT_EQ(toast->current(), DesktopPhoneBridge::kNotSharedToast);
    advanceSeconds(3.5);
    EXPECT_FALSE(bridge.shareIt("text"));
    EXPECT_EQ(toast->current(), DesktopPhoneBridge::kNotSharedToast);
}

TEST_F(Toasts, ALaterCopyShowsNothingAndTheKeptToastServes) {
    auto made = runtime().scenes().templates().instantiate(engine().world(), "ui/popups/Toast",
                                                           engine().world().find("PopupCanvas"));
    ASSERT_TRUE(made.ok());
    step();
    EXPECT_EQ(game::ToastOverlay::instance(), toast);
    bridge.ShowToastMessage("once");
    advanceSeconds(0.5);
    int panels = 0;
    for (auto* o : engine().world().findObjectsOfType<game::ToastOverlay>())
        panels += o->Panel && o->Panel->activeInHierarchy();
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(toast->current(), "once");
}

TEST_F(Toasts, AGoneToastLeavesTheBridgeToThePagesToast) {
    engine().world().destroy(&toast->gameObject());
    step();
    EXPECT_EQ(game::ToastOverlay::instance(), nullptr);
    bridge.ShowToastMessage("after");  // never into the gone toast
    ASSERT_NE(game::ServicePagesView::instance(), nullptr);
    EXPECT_EQ(game::ServicePagesView::instance()->currentToast(), "after");
}

}  // namespace
