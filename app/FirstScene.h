#pragma once
#include <optional>
#include <string>

namespace app {

class Runtime;

// Reads every scene of the build order, with its levels and templates, then opens the first one
// (or `scene`), on `page` of its screen controller when given. A damaged content file stops the
// start with its name here, instead of a later scene change failing and leaving the player on the
// scene before. The reason when the game cannot start.
std::optional<std::string> openFirstScene(Runtime& runtime, const std::string& scene,
                                          std::optional<int> page);

}  // namespace app
