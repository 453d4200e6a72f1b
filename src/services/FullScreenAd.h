#pragma once

namespace engine {
class Engine;
}

namespace game {

// "A full-screen ad is on screen." Each full-screen ad (the test interstitial and rewarded video,
// the house video) holds one of these while it shows, and draws on a canvas that captures input
// (engine::Canvas::capturesInput), so no tap or key reaches the level or the pages under it.
//
// While any hold lasts the game waits under the ad: game time stands still and the game's own
// music and effects are muted. When the last hold ends both come back as the ad found them, so a
// paused game stays paused; a time speed the game chose while the ad was up is the one it keeps.
// A holder calls keep() once a frame, which also silences a sound player made under the ad (a
// scene loaded behind it).
class FullScreenAd {
  public:
    FullScreenAd() = default;
    ~FullScreenAd() { end(); }
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // Starts holding the game of that engine; nothing when this one holds already.
    void begin(engine::Engine& engine);
    // Once a frame while held: game time stays stopped and the game's sound muted.
    void keep();
    // Lets go; the last hold on an engine gives its game back. Nothing when not holding.
    void end();
    bool holding() const { return engine_ != nullptr; }

    // Some full-screen ad holds that engine's game now.
    static bool showing(const engine::Engine& engine);

  private:
    engine::Engine* engine_ = nullptr;
};

}  // namespace game
