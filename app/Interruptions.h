#pragma once
#include <string>

namespace engine {
class Button;
}

namespace app {

class Runtime;

// What comes over the game in a session, and how the autoplayer answers it as a patient player
// does: an interstitial test ad is closed by its button once that shows, a rewarded video is
// watched to its end, a house video is closed once its button works; the welcome page is accepted,
// the menu house ad, the more-games panel and the rate and share prompts are closed, the daily
// reward and a coin claim are claimed, the exit prompt is stayed on, a new fish is looked at in the
// collection and left again, and the end page leads to the level map.
class Interruptions {
  public:
    struct Counts {
        int adsSeen = 0, adsClosed = 0, rewardedWatched = 0, welcomePages = 0, prompts = 0, endPages = 0;
    };

    explicit Interruptions(Runtime& runtime) : runtime_(runtime) {}

    // Once per frame. True while something holds the game (an ad, a prompt, a page the player is
    // answering): the autoplayer's own plans wait.
    bool answer();
    // The end page was left to the level map since the last call.
    bool takeEndPageLeft();
    const Counts& counts() const { return counts_; }

    // The button of that name a tap would reach now (shown, interactable, topmost), or null.
    static engine::Button* tappable(Runtime& runtime, const std::string& name);
    // Taps it when it can be tapped.
    static bool tap(Runtime& runtime, const std::string& name);

  private:
    std::string fullScreenAd() const;
    bool somethingOver() const;

    Runtime& runtime_;
    Counts counts_;
    std::string ad_;
    int frames_ = 0;
    bool held_ = false;
    bool fishToLeave_ = false;
    bool endPageLeft_ = false;
};

}  // namespace app
