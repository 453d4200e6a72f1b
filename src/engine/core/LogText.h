#pragma once
// The engine's log lines that tests and tools look for. The code that writes a line and the code
// that looks for it both use these, so neither can drift from the other.
#include <string>
#include <string_view>

namespace engine::LogText {

// The scene manager has made NAME the active scene: scene "NAME" loaded
inline std::string sceneLoaded(std::string_view name) {
    return "scene \"" + std::string(name) + "\" loaded";
}

}  // namespace engine::LogText
