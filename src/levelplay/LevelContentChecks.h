#pragma once
#include <optional>

#include "engine/content/ContentError.h"

namespace engine {
class World;
}

namespace game {

// What a loaded level must hold to be played, beyond what its fields' types say: a goal (a
// WaterTrigger) and pins that know where they go (a puller's targetPoint, a dragger's two track
// ends, a lever's targetPoint). The first fault with its object and field; the file is the caller's.
std::optional<engine::ContentError> levelContentProblem(engine::World& world);

}  // namespace game
