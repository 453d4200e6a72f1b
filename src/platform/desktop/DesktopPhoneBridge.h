#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/PhoneBridge.h"

namespace platform {

// The web-view activity on the desktop: the exit and more-games pages and toasts are drawn by the
// game (setInGamePages, setToastView), leaving the game ends the run, either share puts what it
// shares on the clipboard and says so in a toast.
class DesktopPhoneBridge : public PhoneBridge {
  public:
    // `quit` ends the run (the app's main loop).
    explicit DesktopPhoneBridge(std::function<void()> quit);

    static constexpr const char* kSharedToast = "Link copied: paste it to share";
    static constexpr const char* kTextSharedToast = "Text copied: paste it to share";
    static constexpr const char* kNotSharedToast = "Sharing is not available here";
    static constexpr const char* kProgressNotKeptToast =
        "Your progress cannot be saved on this device right now";

    void SetToastObj() override;
    void LoadDummyExitView(const std::string& exitLink) override;
    void LoadDummyMoreGamesView(const std::string& mgLink) override;
    void ShowToastMessage(const std::string& text) override;
    void showMoreGamesView(const std::string& mgLink, const std::string& appId) override;
    void showExitView(const std::string& exitLink, const std::string& appId) override;
    void hideWebView() override;
    void leaveGame() override;
    bool share(const std::string& text, const std::string& link) override;
    bool shareIt(const std::string& text) override;
    void setInGamePages(InGamePages pages) override { pages_ = std::move(pages); }
    // Toasts asked for before the game's toast view exists (at start) are shown once it does.
    void setToastView(std::function<void(const std::string&)> view) override;

    Page shownPage() const { return page_; }
    const std::string& preloadedExitLink() const { return exitLink_; }
    const std::string& preloadedMoreGamesLink() const { return mgLink_; }

  private:
    void show(Page page, const std::string& link);
    // The clipboard takes the text; the toast says whether it did.
    bool copyToShare(const std::string& text, const char* sharedToast);

    std::function<void()> quit_;
    InGamePages pages_;
    std::function<void(const std::string&)> toastView_;
    std::vector<std::string> pendingToasts_;
    Page page_ = Page::None;
    bool toastReady_ = false;
    std::string exitLink_;
    std::string mgLink_;
};

}  // namespace platform
