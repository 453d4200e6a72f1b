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
// own queue, in window coordinates (the display maps the canvas point to the window), timed on the
// game's unscaled clock, exactly as a player's input arrives. Nothing calls into the game.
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
    // An input script's taps, drags and keys from `now`; `tapobj NAME` asks `locate` when it is
    // due. False with `error` when a name is not there at its time.
    void play(const engine::InputScript& script, double now, Locate locate);

    // Pushes every event due by `now` into SDL's queue; the game reads them in its next frame.
    void beforeFrame(double now);
    // Something is still to be pushed.
    bool busy() const { return !due_.empty(); }
    // When the latest press was pushed (-1: none yet).
    double lastPress() const { return lastPress_; }
    // A `tapobj` whose object was not there; empty while all were found.
    const std::string& error() const { return error_; }

  private:
    struct Due {
        double at;
        std::function<void()> push;
    };
    void at(double time, std::function<void()> push);
    void mouse(Uint32 type, engine::Vec2 canvas);

    const engine::Display& display_;
    std::deque<Due> due_;
    double lastPress_ = -1;
    std::string error_;
};

}  // namespace journey
