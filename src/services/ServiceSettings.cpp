/*
 * Parses the service identifiers from JSON text and keeps one shared copy of them for the running
 * game. get() fills that copy from services.json on first use and returns a reference into it,
 * while override() replaces or empties the same copy. fromJsonText() starts from the struct's
 * defaults and overwrites a member only when its key is present and well formed. The first bad
 * value rejects the whole text, so a caller never gets a half-read result.
 */
#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "state/SettingsFile.h"

namespace game {

namespace {

std::optional<ServiceSettings>& cached() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

ServiceSettings readBundled() {
    return readSettingsFile<ServiceSettings>("services.json",
                                             "the game services use the built-in identifiers");
}

bool readText(const nlohmann::json& doc, const char* key, std::string& out, std::string& error) {
    auto it = doc.find(key);
    // An absent key counts as success and leaves the default in place, so {} passes while
    // {"productName": ""} is rejected.
    if (it == doc.end()) return true;
    if (!it->is_string() || it->get<std::string>().empty()) {
        error = std::string("\"") + key + "\" must be a non-empty text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<ServiceSettings> ServiceSettings::fromJsonText(std::string_view text, std::string& error) {
    // The false argument turns parse exceptions off: a syntax error comes back as a discarded
    // value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    ServiceSettings out;
    if (!readText(doc, "leaderboardId", out.leaderboardId, error) ||
        !readText(doc, "applicationId", out.applicationId, error) ||
        !readText(doc, "productName", out.productName, error))
        return std::nullopt;
    if (auto it = doc.find("achievementIds"); it != doc.end()) {
        if (!it->is_array() || it->size() != kAchievementCount) {
            error = "\"achievementIds\" must be a list of 10 texts";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < kAchievementCount; ++i) {
            const auto& id = (*it)[i];
            if (!id.is_string() || id.get<std::string>().empty()) {
                error = "\"achievementIds\" must be a list of 10 texts";
                return std::nullopt;
            }
            out.achievementIds[i] = id.get<std::string>();
        }
    }
    if (auto it = doc.find("desktopSignInSucceeds"); it != doc.end()) {
        if (!it->is_boolean()) {
            error = "\"desktopSignInSucceeds\" must be true or false";
            return std::nullopt;
        }
        out.desktopSignInSucceeds = it->get<bool>();
    }
    return out;
}

const ServiceSettings& ServiceSettings::get() {
    if (!cached()) cached() = readBundled();
    return *cached();
}

void ServiceSettings::override(std::optional<ServiceSettings> settings) {
    // With nullopt this destroys the object that earlier get() calls referred to, so no such
    // reference may be kept across the call.
    cached() = std::move(settings);
}

}  // namespace game
