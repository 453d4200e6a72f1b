#include "services/LinkSettings.h"

#include "engine/content/SettingsFile.h"
#include "engine/content/SettingsObject.h"

namespace game {

namespace {

std::optional<LinkSettings>& cached() {
    static std::optional<LinkSettings> settings;
    return settings;
}

LinkSettings readBundled() {
    return engine::loadSettingsFile<LinkSettings>(engine::bundledSettingsFile("links.json"),
                                                  "links use the built-in store address");
}

}  // namespace

std::optional<LinkSettings> LinkSettings::fromJsonText(std::string_view text, std::string& error) {
    return engine::settings::readDocument<LinkSettings>(
        text, error, [](engine::SettingsObject& doc, LinkSettings& out) {
            doc.read("storePagePrefix", out.storePagePrefix, engine::settings::nonEmptyText);
            doc.read("houseAdLinks", out.houseAdLinks);
        });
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
