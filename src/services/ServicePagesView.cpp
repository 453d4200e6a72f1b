#include "services/ServicePagesView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/LocalNotifications.h"
#include "services/Links.h"
#include "services/PlayServicesHandler.h"
#include "services/ServicePlatforms.h"
#include "services/ServiceSettings.h"

namespace game {

namespace {

// References left unset are skipped, so a page may lack some of its parts.
void setActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->setActive(active);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (t) t->text = text;
}

// Rounds down so that unfinished progress never reads as complete: 99.7 gives "99%".
std::string percentText(double percent) {
    return std::to_string(int(std::floor(percent))) + "%";
}

}  // namespace

void ServicePagesView::onCreate() {
    if (instance_ && instance_ != this) return;  // a later scene's copy; the kept one serves
    instance_ = this;
    live_ = true;
    hidePages();
    setActive(scoresPage, false);
    setActive(toast, false);
    if (auto* b = ServicePlatforms::bridge())
        b->setInGamePages(
            {.show = [this](platform::PhoneBridge::Page p, const std::string& l) { showPage(p, l); },
             .hide = [this] { hidePages(); },
             .toast = [this](const std::string& t) { showToast(t); }});
    if (auto* s = ServicePlatforms::gameServices())
        s->setInGameScreens([this](platform::GameServices::Screen screen) { showScores(screen); });
    registerCommands();
}

void ServicePagesView::onDestroy() {
    if (!live_) return;
    if (auto* b = ServicePlatforms::bridge()) b->setInGamePages({});
    if (auto* s = ServicePlatforms::gameServices()) s->setInGameScreens({});
    if (instance_ == this) instance_ = nullptr;
}

void ServicePagesView::registerCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    auto add = [&](const char* name, std::function<void()> fn) {
        ui->commands().add(
            name, [fn = std::move(fn)](const engine::CommandCall&) { fn(); }, lifetime());
    };
    add("ServicePages.Stay", [this] { closeWebPage(); });
    add("ServicePages.CloseMoreGames", [this] { closeWebPage(); });
    // Leaving is up to the bridge's listener; without a bridge or a listener the click does
    // nothing.
    add("ServicePages.Leave", [] {
        if (auto* b = ServicePlatforms::bridge())
            if (auto* l = b->listener()) l->ExitApp();
    });
    add("ServicePages.OpenMoreGames", [this] {
        if (link_.empty())
            engine::logWarning("more games: no link to open");
        else
            Links::open(link_);
    });
    add("ServicePages.CloseScores", [this] { setActive(scoresPage, false); });
}

// The page's own close button, as the activity's: the page goes, then the game hears it closed.
void ServicePagesView::closeWebPage() {
    auto* b = ServicePlatforms::bridge();
    // Without a bridge there is no listener to tell, so the pages are hidden directly.
    if (!b) {
        hidePages();
        return;
    }
    b->hideWebView();
    if (auto* l = b->listener()) l->WebViewClosed();
}

// Both pages are set on every call, so showing one hides the other. The link is kept, even when
// empty, for the OpenMoreGames command; an empty one is replaced by a fixed text on the page.
void ServicePagesView::showPage(platform::PhoneBridge::Page page, const std::string& link) {
    link_ = link;
    const bool exit = page == platform::PhoneBridge::Page::Exit;
    const bool more = page == platform::PhoneBridge::Page::MoreGames;
    setActive(exitPage, exit);
    setActive(moreGamesPage, more);
    if (exit) setText(exitLinkText, link.empty() ? std::string("Leave the game?") : link);
    if (more) setText(moreGamesLinkText, link.empty() ? std::string("No more games right now") : link);
}

void ServicePagesView::hidePages() {
    // Forgetting the link keeps OpenMoreGames from opening one that belonged to a closed page.
    link_.clear();
    setActive(exitPage, false);
    setActive(moreGamesPage, false);
}

// An empty current_ means no toast is showing, so the first text appears at once and later ones
// wait their turn in order.
void ServicePagesView::showToast(const std::string& text) {
    toasts_.push_back(text);
    if (current_.empty()) nextToast();
}

// Clearing current_ first leaves it empty when the queue has run out, which is how showToast and
// onUpdate know that nothing is showing.
void ServicePagesView::nextToast() {
    current_.clear();
    if (toasts_.empty()) {
        setActive(toast, false);
        return;
    }
    current_ = toasts_.front();
    toasts_.pop_front();
    toastLeft_ = toastSeconds;
    setText(toastText, current_);
    setActive(toast, true);
}

void ServicePagesView::showScores(platform::GameServices::Screen screen) {
    auto* services = ServicePlatforms::gameServices();
    const auto& settings = ServiceSettings::get();
    std::string lines;
    if (screen == platform::GameServices::Screen::Leaderboards) {
        setText(scoresTitle, "Leaderboard");
        if (services)
            for (const auto& s : services->scores())
                if (s.leaderboardId == settings.leaderboardId)
                    lines = "Best score: " + std::to_string(s.best) + "\nSubmitted " +
                            std::to_string(s.submissions) + (s.submissions == 1 ? " time" : " times");
        if (lines.empty()) lines = "No scores yet";
    } else {
        setText(scoresTitle, "Achievements");
        const auto* handler = PlayServicesHandler::instance();
        const auto stored =
            services ? services->achievements() : std::vector<platform::GameServices::Achievement>{};
        for (std::size_t i = 0; i < settings.achievementIds.size(); ++i) {
            double percent = 0;
            for (const auto& a : stored)
                if (a.id == settings.achievementIds[i]) percent = a.percent;
            std::string line = "Achievement " + std::to_string(i + 1);
            if (handler && i < handler->UnlockAchievementsInLvls.size())
                line += " (level " + std::to_string(handler->UnlockAchievementsInLvls[i]) + ")";
            line += percent >= 100 ? ": unlocked" : (percent > 0 ? ": " + percentText(percent) : ": locked");
            lines += (lines.empty() ? "" : "\n") + line;
        }
    }
    setText(scoresList, lines);
    setActive(scoresPage, true);
}

void ServicePagesView::showDueReminders() {
    auto* service = ServicePlatforms::notifications();
    if (!service) return;
    for (const auto& due : service->takeDue()) {
        // Notifynow begins each message with a space, so none is added after the colon: "Title"
        // and " Play" give "Title: Play".
        std::string text = due.reminder.title + ":" + due.reminder.message;
        // The bridge gets the toast when there is one; otherwise it goes straight into this view's
        // queue.
        if (auto* b = ServicePlatforms::bridge())
            b->ShowToastMessage(text);
        else
            showToast(text);
    }
}

void ServicePagesView::onUpdate(float) {
    if (!live_) return;
    // Unscaled time keeps toasts and reminder checks independent of the game's time scale.
    const double dt = engine().clock().unscaledDeltaTime();
    if (!current_.empty()) {
        toastLeft_ -= dt;
        if (toastLeft_ <= 0) nextToast();
    }
    sinceCheck_ += dt;
    if (sinceCheck_ >= reminderCheckSeconds) {
        sinceCheck_ = 0;
        showDueReminders();
    }
}

}  // namespace game
