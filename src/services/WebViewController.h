#pragma once
#include <string>

#include "engine/core/Component.h"
#include "platform/PhoneBridge.h"

namespace game {

// The game maker's web-view pages (the exit page and the more-games page) and toasts, through the
// phone bridge (ServicePlatforms::bridge()). The links come from the session orchestrator's
// remote settings (ExitLink, MgLink); the activity reports back with OpenLink, ExitApp and
// WebViewClosed. One lives per run, on the services object kept across scenes.
//
// Back key (through the UI system's back-key route, never read here): an open page is drawn over
// the whole game, so it is closed first; where no exit popup serves, the exit page is the prompt
// when nothing on screen has a way back. Command for buttons: "WebView.ShowMoreGames".
class WebViewController : public engine::Component, public platform::PhoneBridge::Listener {
  public:
    static WebViewController* instance() { return instance_; }
    bool showWebView = false;
    bool showExitView = false;

    void LoadDummyUrls();
    void ShowToastMsg(const std::string& text);
    void ShowMoreGames();
    void BackPressedAction();

    // Messages from the activity.
    void OpenLink(const std::string& id) override;
    void ExitApp() override;
    void WebViewClosed() override;

    // The exit page is the exit prompt: a connection or an open page, and an exit link.
    bool exitPageIsThePrompt() const;
    // A back press while a page is open closes it; false when none is open.
    bool closeOpenPage();

    static std::string exitLink();
    static std::string moreGamesLink();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline WebViewController* instance_ = nullptr;

    bool live_ = false;
};

}  // namespace game
