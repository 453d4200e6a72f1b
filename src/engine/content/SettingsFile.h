#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Settings files are a few kilobytes; one far larger is a mistake, not settings.
constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;

// assets/settings/NAME of the bundled content.
std::filesystem::path bundledSettingsFile(std::string_view name);

// The text of a settings file, or nullopt with why ("no such file", "the file is too large").
std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string& why,
                                            std::uintmax_t maxBytes = kMaxSettingsBytes);

// One of the game's settings files, read with Settings::fromJsonText(text, error): nullopt when it
// is missing or bad, with `fault` naming the file and what is wrong with it:
//   .../links.json: field "houseAdLinks[2]": expected a text, got the number 3
template <class Settings>
std::optional<Settings> readSettingsFile(const std::filesystem::path& file, std::string& fault) {
    std::string why;
    const std::optional<std::string> text = readSettingsText(file, why);
    std::optional<Settings> settings;
    if (text) settings = Settings::fromJsonText(*text, why);
    if (!settings) fault = file.string() + ": " + why;
    return settings;
}

// The same for settings the game can do without: a missing or bad file logs its fault followed by
// `fallback` ("links use the built-in store address") and gives the built-in values.
template <class Settings>
Settings loadSettingsFile(const std::filesystem::path& file, std::string_view fallback) {
    std::string fault;
    if (std::optional<Settings> settings = readSettingsFile<Settings>(file, fault)) return *settings;
    logError(fault, "; ", fallback);
    return Settings{};
}

}  // namespace engine
