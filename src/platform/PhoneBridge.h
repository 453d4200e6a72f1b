#pragma once
#include <functional>
#include <string>

namespace platform {

// The game maker's web-view activity and the phone's own activity: the exit page, the more-games
// page, toasts, leaving the game and sharing. The operations carry the activity's method names so
// a phone build can route each one to the static method of the same name.
class PhoneBridge {
  public:
    // Messages the activity sends back, by operation name.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OpenLink(const std::string& appId) = 0;
        virtual void ExitApp() = 0;
        virtual void WebViewClosed() = 0;
    };

    virtual ~PhoneBridge() = default;

    void setListener(Listener* listener) { listener_ = listener; }
    // Clears only when it is the current listener.
    void clearListener(const Listener* listener) {
        if (listener_ == listener) listener_ = nullptr;
    }
    Listener* listener() const { return listener_; }

    virtual void SetToastObj() = 0;
    virtual void LoadDummyExitView(const std::string& exitLink) = 0;
    virtual void LoadDummyMoreGamesView(const std::string& mgLink) = 0;
    virtual void ShowToastMessage(const std::string& text) = 0;
    virtual void showMoreGamesView(const std::string& mgLink, const std::string& appId) = 0;
    virtual void showExitView(const std::string& exitLink, const std::string& appId) = 0;
    virtual void hideWebView() = 0;

    // The game's activity: moved to the back, then finished.
    virtual void leaveGame() = 0;
    // The Facebook share of a link (with its text). False when nothing could take it.
    virtual bool share(const std::string& text, const std::string& link) = 0;
    // The phone's plain share sheet with one text (the activity's "shareIt"). False when nothing
    // could take it.
    virtual bool shareIt(const std::string& text) = 0;

    // A bridge without native pages (desktop) asks the game to draw them; phone bridges never do.
    enum class Page { None, MoreGames, Exit };
    struct InGamePages {
        std::function<void(Page, const std::string& link)> show;
        std::function<void()> hide;
        std::function<void(const std::string& text)> toast;
    };
    virtual void setInGamePages(InGamePages pages) { (void)pages; }
    // The game's toast overlay, for a bridge without native toasts (desktop); it takes the toasts
    // over from the in-game pages. Phone bridges show their own and ignore it. Empty: none.
    virtual void setToastView(std::function<void(const std::string& text)> view) { (void)view; }

  private:
    Listener* listener_ = nullptr;
};

}  // namespace platform
