#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace engine {

// One timed line of an input script. Positions are canvas pixels (origin top-left, y down).
struct InputAction {
    enum class Kind { Tap, Down, Move, Up, Drag, Key, KeyDown, KeyUp, TapObject };
    double time = 0;  // seconds of unscaled time after the script starts
    Kind kind = Kind::Tap;
    Vec2 from;            // tap, down, move, up, drag start
    Vec2 to;              // drag end
    double duration = 0;  // drag length; tap hold
    Key key = Key::Back;  // key actions
    std::string object;   // tapobj
    int line = 0;         // where it came from, for messages
};

// A text file of timed pointer and key actions, for headless runs and tests:
//
//   # comment (also after an action)
//   1.5  tap 540 960          down, then up on the next frame (or: tap x y HOLD_SECONDS)
//   2.0  down 100 200
//   2.3  move 150 250
//   2.6  up 150 250
//   3.0  drag 100 200 900 200 0.5   down at the first point, glides, up at the second after 0.5 s
//   4.0  key back              press and release (keydown / keyup for one side)
//   5    tapobj Pin1           taps the centre of the named object (the app resolves the name)
//
// Times count from the start of the script on unscaled time, so a paused game still takes taps.
// Lines may come in any order; they play sorted by time (equal times keep file order).
class InputScript {
  public:
    // Null with `error` set to "SOURCE:LINE: what is wrong" on the first bad line.
    static std::optional<InputScript> parse(std::string_view text, const std::string& source,
                                            std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    const std::vector<InputAction>& actions() const { return actions_; }
    const std::string& source() const { return source_; }
    // When the last action has ended (drag and hold lengths included).
    double endTime() const;

  private:
    std::vector<InputAction> actions_;
    std::string source_;
};

}  // namespace engine
