/*
 * Tracks which web page is open with two flags, showWebView for more games and showExitView for
 * the exit page, while the phone bridge does the drawing. Showing a page sets its flag; a back
 * press or the activity's WebViewClosed message clears it. The back-key handlers registered in
 * onCreate() read these flags to decide whether a press closes a page, opens the exit page or is
 * left to others. The bridge is looked up at each use, as it may be null.
 */
#include "services/WebViewController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "services/LinkSettings.h"
#include "services/Links.h"
#include "services/Network.h"
#include "services/RemoteLinks.h"
#include "services/ServicePlatforms.h"
#include "services/ServiceSettings.h"
#include "state/LogText.h"

namespace game {

namespace {

platform::PhoneBridge* bridge() {
    return ServicePlatforms::bridge();
}

const std::string& appId() {
    return ServiceSettings::get().applicationId;
}

}  // namespace

// Without remote links this is empty, which also keeps the exit page from being the prompt.
std::string WebViewController::exitLink() {
    auto* links = RemoteLinks::instance();
    return links ? links->exitLink() : std::string();
}

std::string WebViewController::moreGamesLink() {
    auto* links = RemoteLinks::instance();
    return links ? links->moreGamesLink() : std::string();
}

void WebViewController::onCreate() {
    // Such a copy keeps live_ false, so its onDestroy() leaves the bridge's listener and instance_
    // alone.
    if (instance_ && instance_ != this) return;  // a later scene's copy; the kept one serves
    instance_ = this;
    live_ = true;
    if (auto* b = bridge()) {
        b->setListener(this);
        b->SetToastObj();
    } else {
        engine::logWarning("no phone bridge: the exit page, more games and toasts are off");
    }
    if (auto* ui = engine::UiSystem::of(engine())) {
        ui->commands().add(
            "WebView.ShowMoreGames", [this](const engine::CommandCall&) { ShowMoreGames(); }, lifetime());
        ui->backKey().add(
            engine::BackKeyRoute::Layer::AboveUi, [this] { return closeOpenPage(); }, lifetime());
        // Below the exit popup's prompt (priority 1), which opens this page itself when it is the
        // prompt: this one answers only where there is no exit popup.
        ui->backKey().add(
            engine::BackKeyRoute::Layer::BelowUi,
            [this] {
                if (!exitPageIsThePrompt()) return false;
                BackPressedAction();
                return true;
            },
            lifetime(), 0);
    }
}

void WebViewController::onDestroy() {
    if (!live_) return;
    if (auto* b = bridge()) b->clearListener(this);
    if (instance_ == this) instance_ = nullptr;
}

// An open page counts even after the connection is lost, but without an exit link the answer is
// false in every case.
bool WebViewController::exitPageIsThePrompt() const {
    return (showWebView || showExitView || Network::isReachable()) && !exitLink().empty();
}

bool WebViewController::closeOpenPage() {
    // This check has to come first: with no page open, BackPressedAction() would open the exit
    // page instead of closing one.
    if (!showWebView && !showExitView) return false;
    BackPressedAction();
    return true;
}

void WebViewController::LoadDummyUrls() {
    auto* b = bridge();
    if (!b) return;
    b->LoadDummyExitView(exitLink());
    b->LoadDummyMoreGamesView(moreGamesLink());
}

void WebViewController::ShowToastMsg(const std::string& text) {
    engine::logInfo(LogText::toastShown);
    if (auto* b = bridge()) b->ShowToastMessage(text);
}

void WebViewController::ShowMoreGames() {
    showWebView = true;
    if (auto* b = bridge()) b->showMoreGamesView(moreGamesLink(), appId());
}

// Works as a toggle, one page per press. With nothing open, the first press shows the exit page
// and sets showExitView; the next hides it and clears the flag. If both flags are set, the
// more-games flag is cleared first.
void WebViewController::BackPressedAction() {
    auto* b = bridge();
    if (showWebView) {
        if (b) b->hideWebView();
        showWebView = false;
    } else if (showExitView) {
        if (b) b->hideWebView();
        showExitView = false;
    } else {
        if (b) b->showExitView(exitLink(), appId());
        showExitView = true;
    }
}

void WebViewController::OpenLink(const std::string& id) {
    engine::logInfo(LogText::openLink, id);
    // What gets opened is the page that storePageOf() gives for the identifier, not the text from
    // the activity itself; an empty result stops here.
    const std::string page = LinkSettings::get().storePageOf(id);
    if (page.empty()) {
        engine::logWarning("OpenLink: \"", id, "\" is not an application identifier");
        return;
    }
    Links::open(page);
}

void WebViewController::ExitApp() {
    engine::logInfo(LogText::exitApp);
    if (auto* b = bridge()) b->leaveGame();
}

// The message does not say which page was closed, so both flags are cleared. The bridge is not
// asked to hide anything, as the page is already gone.
void WebViewController::WebViewClosed() {
    engine::logInfo("---------- WebViewClosed");
    showWebView = false;
    showExitView = false;
}

}  // namespace game
