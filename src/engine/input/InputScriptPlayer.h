#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

// Turns a script's timed actions into Input events as unscaled time passes. Releases that end a tap
// or a key press come at least one frame after the press, so the press is seen as held.
class InputScriptPlayer {
  public:
    InputScriptPlayer(InputScript script, double startTime, Input::ObjectLocator locate);

    // Emits every event due by `now` into `input`; called once per frame.
    void update(double now, Input& input);
    bool finished() const;

  private:
    struct Release {
        double at;
        std::uint64_t notBeforeUpdate;
        bool pointer;
        Vec2 position;
        Key key;
    };
    struct Drag {
        const InputAction* action;
    };

    InputScript script_;
    double start_;
    Input::ObjectLocator locate_;
    std::size_t next_ = 0;
    std::uint64_t updates_ = 0;
    std::vector<Release> releases_;
    std::vector<Drag> drags_;
};

}  // namespace engine
