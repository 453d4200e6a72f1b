#pragma once
#include <string>
#include <string_view>
#include <vector>

// One entry per untrusted input the game reads: the bytes go in the way the game would meet them
// (a fetched document, a file in the data or content folder), and what must hold afterwards is
// checked. The libFuzzer targets and the replay test call the same functions.
namespace fuzz {

// Empty when every promise held; else what broke. A crash or a sanitizer report is a finding too.
using Outcome = std::string;

// The common remote document ("GameData"), as a finished fetch reads it.
Outcome commonDocument(std::string_view bytes);
// The menu-ad document ("games"), then the picture chain with every picture failing.
Outcome menuAdDocument(std::string_view bytes);
// A Tiled level file loaded into the running game, which then plays a few frames.
Outcome tiledLevel(std::string_view bytes);
// A scene file read, checked and made in the running game, which then plays a few frames.
Outcome sceneFile(std::string_view bytes);
// The saved store file (prefs.sqlite) opened at start; a write must survive a reopen.
Outcome savedStore(std::string_view bytes);
// The desktop services' JSON data files (leaderboards.json, then after the first NUL byte
// achievements.json); a later save must survive a reload.
Outcome dataFiles(std::string_view bytes);

struct Target {
    const char* name;  // also the corpus folder's name
    Outcome (*run)(std::string_view bytes);
};
const std::vector<Target>& targets();

}  // namespace fuzz
