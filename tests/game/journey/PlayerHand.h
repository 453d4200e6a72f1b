#pragma once
#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {
class Display;
class InputScript;
}  // namespace engine

namespace journey {

// The player's finger and the phone's back key: every action becomes SDL events pushed into SDL's
// own queue, in window coordinates (the display maps the canvas point to the window), exactly as a
// player's input arrives. Taps and keys are timed on the unscaled clock; a level's script on the
// level's game time, so a player who plays a level's solution waits with it while the game is held
// (an ad, a page over it) and goes on afterwards. Nothing calls into the game.
class PlayerHand {
  public:
    using Locate = std::function<std::optional<engine::Vec2>(std::string_view name)>;

    explicit PlayerHand(const engine::Display& display) : display_(display) {}

    // Press at `now`, release a frame later.
    void tap(engine::Vec2 canvas, double now);
    // Press at `from`, glide to `to` over `seconds`, release there.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds, double now);
    // SDLK_AC_BACK (or Escape, a desktop's back): key down, key up a frame later.
    void pressKey(SDL_Keycode key, double now);
    // An input script's taps, drags and keys, each when the game time reaches `gameStart` plus
    // its time; `tapobj NAME` asks `locate` then. A name not there sets error().
    void playOnGameTime(const engine::InputScript& script, double gameStart, Locate locate);

    // Pushes every event due by now into SDL's queue; the game reads them in its next frame.
    void beforeFrame(double unscaledNow, double gameNow);
    // Something is still to be pushed.
    bool busy() const { return !due_.empty() || !scripted_.empty(); }
    // A `tapobj` whose object was not there; empty while all were found.
    const std::string& error() const { return error_; }

  private:
    struct Due {
        double at;
        std::function<void()> push;
    };
    static void insert(std::deque<Due>& queue, double time, std::function<void()> push);
    void at(double time, std::function<void()> push) { insert(due_, time, std::move(push)); }
    void mouse(Uint32 type, engine::Vec2 canvas);

    const engine::Display& display_;
    std::deque<Due> due_;       // unscaled time
    std::deque<Due> scripted_;  // game time; each starts its events on the unscaled clock
    double unscaledNow_ = 0;
    std::string error_;
};

}  // namespace journey
