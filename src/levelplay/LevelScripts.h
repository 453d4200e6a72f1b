#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The plays a level is checked with, kept on the level's root (the Tiled map's class, its map
// properties the fields). pinfish-level --check runs both: the winning one must complete the
// level, the losing one must not. Play itself never reads them.
class LevelScripts : public engine::Component {
  public:
    // How the losing play ends: the level fails (lava, an enemy, a bomb), or it is stuck, with too
    // little water left to ever win (the water spilled, the glass held, the pipe went astray).
    enum class LoseEnd : std::int32_t { fail = 0, stuck = 1 };

    // Input scripts (engine/input/InputScript.h), one action a line.
    std::string winScript;
    std::string loseScript;
    LoseEnd loseEnds = LoseEnd::fail;
};

}  // namespace game
