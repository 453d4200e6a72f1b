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
// Back key: the popup owner hands the key over with TakeBackKey(); until one does, a controller
// with listenBackKey on reads the key itself. Command for buttons: "WebView.ShowMoreGames".
class WebViewController : public engine::Component, public platform::PhoneBridge::Listener {
  public:
    static inline WebViewController* instance = nullptr;
    bool showWebView = false;
    bool showExitView = false;
    // Read the back key every frame (for scenes without an exit popup of their own).
    bool listenBackKey = false;

    void LoadDummyUrls();
    void ShowToastMsg(const std::string& text);
    void ShowMoreGames();
    void BackPressedAction();

    // Messages from the activity.
    void OpenLink(const std::string& id) override;
    void ExitApp() override;
    void WebViewClosed() override;

    // The back key's first rule: with a connection or an open page, no exit popup open and an exit
    // link, the key goes to BackPressedAction. True when it took the key.
    bool TakeBackKey(bool exitPopupOpen = false);

    static std::string exitLink();
    static std::string moreGamesLink();

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    bool live_ = false;
};

}  // namespace game
