#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where content lives: ROOT/scenes (NAME.json and the build order scenes.json),
// ROOT/templates (PATH.json) and ROOT/levels (NAME.tmj).
struct ContentPaths {
    std::filesystem::path root;

    // The assets folder of the source tree, as the build knows it.
    static ContentPaths bundled();

    std::filesystem::path scenes() const { return root / "scenes"; }
    std::filesystem::path templates() const { return root / "templates"; }
    std::filesystem::path levels() const { return root / "levels"; }

    // A content file's name for messages: relative to the root's parent ("assets/scenes/Menu.json").
    std::string display(const std::filesystem::path& file) const;
};

// A path named inside content ("pins/Pin"): relative, with no empty, "." or ".." parts and no
// backslashes, so a file cannot reach outside its folder.
bool isSafeContentPath(std::string_view path);

}  // namespace engine
