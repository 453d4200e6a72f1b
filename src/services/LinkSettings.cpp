#include "services/LinkSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "state/SettingsFile.h"

namespace game {

namespace {

std::optional<LinkSettings>& cached() {
    static std::optional<LinkSettings> settings;
    return settings;
}

LinkSettings readBundled() {
    return readSettingsFile<LinkSettings>("links.json", "links use the built-in store address");
}

}  // namespace

std::optional<LinkSettings> LinkSettings::fromJsonText(std::string_view text, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    LinkSettings out;
    if (auto it = doc.find("storePagePrefix"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = "\"storePagePrefix\" must be a non-empty text";
            return std::nullopt;
        }
        out.storePagePrefix = it->get<std::string>();
    }
    if (auto it = doc.find("houseAdLinks"); it != doc.end()) {
        if (!it->is_array()) {
            error = "\"houseAdLinks\" must be a list of texts";
            return std::nullopt;
        }
        for (const auto& link : *it) {
            if (!link.is_string()) {
                error = "\"houseAdLinks\" must be a list of texts";
                return std::nullopt;
            }
            out.houseAdLinks.push_back(link.get<std::string>());
        }
    }
    return out;
}

const LinkSettings& LinkSettings::get() {
    if (!cached()) cached() = readBundled();
    return *cached();
}

void LinkSettings::override(std::optional<LinkSettings> settings) {
    cached() = std::move(settings);
}

bool LinkSettings::isAppId(std::string_view appId) {
    if (appId.empty() || appId.size() > 200) return false;
    for (char c : appId) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string LinkSettings::storePageOf(std::string_view appId) const {
    if (!isAppId(appId)) return {};
    return storePagePrefix + std::string(appId);
}

}  // namespace game
