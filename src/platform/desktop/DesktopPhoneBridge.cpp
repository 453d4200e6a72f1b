/*
 * Passes page, toast and quit requests on to callbacks supplied by the game. Links given ahead of
 * time by the two load methods stand in when a later show call brings an empty one. Sharing goes
 * to SDL's clipboard and reports its outcome through the same toast path, so those toasts can also
 * wait for a view.
 */
#include "platform/desktop/DesktopPhoneBridge.h"

#include <SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "platform/LogText.h"

namespace platform {

DesktopPhoneBridge::DesktopPhoneBridge(std::function<void()> quit) : quit_(std::move(quit)) {}

void DesktopPhoneBridge::SetToastObj() {
    toastReady_ = true;
}

void DesktopPhoneBridge::LoadDummyExitView(const std::string& exitLink) {
    exitLink_ = exitLink;
}

void DesktopPhoneBridge::LoadDummyMoreGamesView(const std::string& mgLink) {
    mgLink_ = mgLink;
}

// toastView_ comes first, then the pages' own toast callback; the text is queued only when neither
// is set. A missing SetToastObj() call brings a warning but does not stop the toast.
void DesktopPhoneBridge::ShowToastMessage(const std::string& text) {
    if (!toastReady_) engine::logWarning("toast before SetToastObj: ", text);
    if (toastView_) {
        toastView_(text);
    } else if (pages_.toast) {
        pages_.toast(text);
    } else {
        engine::logInfo("toast: ", text);
        pendingToasts_.push_back(text);
    }
}

void DesktopPhoneBridge::setToastView(std::function<void(const std::string&)> view) {
    toastView_ = std::move(view);
    if (!toastView_) return;
    // The queue is emptied before the loop, so a view that asks for another toast does not change
    // the list being walked.
    for (const std::string& text : std::exchange(pendingToasts_, {})) toastView_(text);
}

void DesktopPhoneBridge::show(Page page, const std::string& link) {
    // Recorded even when no callback can draw the page, so shownPage() tells what was asked for.
    page_ = page;
    if (pages_.show)
        pages_.show(page, link);
    else
        engine::logWarning("no in-game page to show ", page == Page::Exit ? "the exit page " : "more games ",
                           link);
}

void DesktopPhoneBridge::showMoreGamesView(const std::string& mgLink, const std::string&) {
    show(Page::MoreGames, mgLink.empty() ? mgLink_ : mgLink);
}

void DesktopPhoneBridge::showExitView(const std::string& exitLink, const std::string&) {
    show(Page::Exit, exitLink.empty() ? exitLink_ : exitLink);
}

void DesktopPhoneBridge::hideWebView() {
    page_ = Page::None;
    if (pages_.hide) pages_.hide();
}

void DesktopPhoneBridge::leaveGame() {
    engine::logInfo(LogText::leavingTheGame);
    if (quit_) quit_();
}

// No share sheet on a desktop: the clipboard takes what is shared, and a toast tells the player.
bool DesktopPhoneBridge::share(const std::string& text, const std::string& link) {
    // The space is added only between two non-empty parts: "Hi" and "L" give "Hi L", while an
    // empty text gives just "L".
    return copyToShare(text.empty() ? link : (link.empty() ? text : text + " " + link), kSharedToast);
}

bool DesktopPhoneBridge::shareIt(const std::string& text) {
    return copyToShare(text, kTextSharedToast);
}

bool DesktopPhoneBridge::copyToShare(const std::string& text, const char* sharedToast) {
    // SDL's clipboard needs the video subsystem, so a run without it takes the failure path below.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) {
        engine::logInfo("share: copied to the clipboard: ", text);
        ShowToastMessage(sharedToast);
        return true;
    }
    engine::logWarning("share: no clipboard here; not shared: ", text);
    ShowToastMessage(kNotSharedToast);
    return false;
}

}  // namespace platform
