#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentPaths.h"

namespace app {

// One of the game's settings files and the reader the game reads it with.
struct SettingsFile {
    std::string_view path;  // inside the assets folder: "settings/physics.json"
    // Needed: without it the game would play another game (physics drops the level's collision
    // layers), so a missing or broken file stops the start. Otherwise a fault costs one optional
    // service, which runs on its built-in values.
    bool needed;
    // The first fault of the file's text (`field "seed": expected ...`), or nullopt.
    std::optional<std::string> (*fault)(std::string_view text);
};

// Every settings file the game reads: assets/settings/ and the remote documents' settings.
const std::vector<SettingsFile>& settingsFiles();

// The first fault among the settings files of `assets`, named as the content faults are
// ("assets/settings/links.json: field ..."): a bad file, a missing needed one, or a file in
// assets/settings that no reader reads (a misspelt name would be passed over).
std::optional<std::string> settingsFault(const engine::ContentPaths& assets);

}  // namespace app
