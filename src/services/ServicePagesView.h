#pragma once
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/GameServices.h"
#include "platform/PhoneBridge.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Draws in the game what a desktop has no native screen for: the web-view's exit and more-games
// pages, toasts (also for reminders that fall due while the game runs), and the leaderboard and
// achievements screens of the game services. It registers itself with the bridge and the
// game-services client; on a phone they never call it.
//
// Commands for the page buttons: "ServicePages.Stay" and "ServicePages.Leave" (exit page),
// "ServicePages.OpenMoreGames" and "ServicePages.CloseMoreGames" (more-games page),
// "ServicePages.CloseScores" (leaderboard / achievements page).
class ServicePagesView : public engine::Component {
  public:
    static ServicePagesView* instance() { return instance_; }

    engine::Ref<engine::GameObject> exitPage;
    engine::Ref<engine::Text> exitLinkText;
    engine::Ref<engine::GameObject> moreGamesPage;
    engine::Ref<engine::Text> moreGamesLinkText;
    engine::Ref<engine::GameObject> scoresPage;
    engine::Ref<engine::Text> scoresTitle;
    engine::Ref<engine::Text> scoresList;
    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::Text> toastText;
    // How long one toast stays, in seconds of unscaled time.
    float toastSeconds = 2.5f;
    // How often the reminder schedule is checked for due reminders.
    float reminderCheckSeconds = 1.0f;

    void showPage(platform::PhoneBridge::Page page, const std::string& link);
    void hidePages();
    void showToast(const std::string& text);
    void showScores(platform::GameServices::Screen screen);

    // The toast on screen, empty when none.
    const std::string& currentToast() const { return current_; }
    const std::string& shownLink() const { return link_; }

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    static inline ServicePagesView* instance_ = nullptr;

    void registerCommands();
    void closeWebPage();
    void nextToast();
    void showDueReminders();

    bool live_ = false;
    std::string link_;
    std::deque<std::string> toasts_;
    std::string current_;
    double toastLeft_ = 0;
    double sinceCheck_ = 0;
};

}  // namespace game
