#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace game {

// The text of assets/settings/NAME, or nothing (with `path` set either way, for messages).
std::optional<std::string> readSettingsText(const std::string& name, std::string& path);

// One of the game's own settings files, read with Settings::fromJsonText(text, error). A missing or
// bad file logs why, followed by `fallback` ("links use the built-in store address"), and gives the
// built-in values.
template <class Settings>
Settings readSettingsFile(const std::string& name, std::string_view fallback) {
    std::string path;
    const auto text = readSettingsText(name, path);
    if (!text) {
        engine::logError("cannot read ", path, "; ", fallback);
        return {};
    }
    std::string error;
    auto settings = Settings::fromJsonText(*text, error);
    if (!settings) {
        engine::logError(path, ": ", error, "; ", fallback);
        return {};
    }
    return *settings;
}

}  // namespace game
