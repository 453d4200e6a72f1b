#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

// What a level's map says about the level beyond its objects, kept on the level's root (the Tiled
// map's class, its map properties the fields): the plays it is checked with, and the water type it
// wants if not the scene's.
//
// pinfish-level --check runs both plays: the winning one must complete the level, the losing one
// must not. Play itself never reads them; GameManager reads waterType when it shows the level.
class LevelScripts : public engine::Component {
  public:
    // How the losing play ends: the level fails (lava, an enemy, a bomb), or it is stuck, with too
    // little water left to ever win (the water spilled, the glass held, the pipe went astray).
    enum class LoseEnd : std::int32_t { fail = 0, stuck = 1 };
    // The level's water type: the scene's (GameManager::_waterType) unless the map names one.
    enum class Water : std::int32_t { scene = 0, type1 = 1, type2 = 2 };

    // Input scripts (engine/input/InputScript.h), one action a line.
    std::string winScript;
    std::string loseScript;
    LoseEnd loseEnds = LoseEnd::fail;
    Water waterType = Water::scene;
};

}  // namespace game
