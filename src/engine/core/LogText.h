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

// An input script's tapobj found nothing of that name: SOURCE:LINE: no object named 'NAME' to tap
inline constexpr char noObjectNamed[] = ": no object named '";
inline std::string nothingToTap(std::string_view source, int line, std::string_view object) {
    return std::string(source) + ":" + std::to_string(line) + noObjectNamed + std::string(object) +
           "' to tap";
}

}  // namespace engine::LogText
