#pragma once
#include <string>

namespace engine {
class Component;
}  // namespace engine

namespace game {

// The orchestrator's calls on to parts it does not own: the game services, the level-complete
// more-games panel, the web-view pages and toasts, and the reminders scene. A part that is not
// there is logged and the call does nothing.
class ServiceForwards {
  public:
    explicit ServiceForwards(engine::Component& owner) : owner_(owner) {}

    // The game services' automatic sign-in (interactive until the player has signed in once).
    void autoSignIn() const;
    void submitScore(int score) const;
    void unlockAchievements(int level) const;
    void showLeaderboards() const;
    void showAchievements() const;
    void showLevelCompleteMoreGames() const;
    void hideLevelCompleteMoreGames() const;
    // The remote picture list is built: the more-games panel's tiles take their pictures.
    void buildMoreGamesList(int count) const;
    // Through the web-view controller, else the phone bridge.
    void showToast(const std::string& text) const;
    // The web views with the documents' exit and more-games links.
    void preloadWebPages() const;
    // Loads the scene "PushController" (the scheduled reminders).
    void openPushScene() const;

  private:
    engine::Component& owner_;
};

}  // namespace game
