#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Vec2.h"

namespace app {

class Runtime;

// Where a tap on the named object lands on the canvas: an active UI object's centre, else an
// object of the level being played (a pin, a lever, a pipe end) where the main camera shows it.
// Names repeat from level to level, so only the current level is searched. Scripts' `tapobj`.
std::optional<engine::Vec2> tapTargetOnCanvas(Runtime& runtime, std::string_view name);

}  // namespace app
