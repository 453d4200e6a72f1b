/*
 * Checks the game's settings files against one table that pairs each path with the parser that
 * reads it. The check first looks through the settings folder for entries the table doesn't list,
 * then runs each listed file through its parser and stops at the first fault. The parsed values
 * are dropped; only a message comes back.
 */
#include "SettingsFiles.h"

#include <algorithm>

#include "engine/content/SettingsFile.h"
#include "engine/physics/PhysicsSettings.h"
#include "orchestration/RemoteConfigSettings.h"
#include "platform/desktop/LocalTestAdSettings.h"
#include "services/LinkSettings.h"
#include "services/ServiceSettings.h"

namespace app {

namespace {

// Keeps only the parser's error. Each instantiation is a plain function, so its address fits the
// table's function pointer; Read replaces the default parser where a file needs another, as the
// remote settings do.
template <class Settings, auto Read = &Settings::fromJsonText>
std::optional<std::string> faultOf(std::string_view text) {
    std::string error;
    if (Read(text, error)) return std::nullopt;
    return error;
}

std::string knownNames() {
    std::string names;
    for (const SettingsFile& file : settingsFiles())
        if (file.path.starts_with("settings/"))
            names += (names.empty() ? "" : ", ") + std::filesystem::path(file.path).filename().string();
    return names;
}

}  // namespace

const std::vector<SettingsFile>& settingsFiles() {
    static const std::vector<SettingsFile> files = {
        {"settings/physics.json", true, &faultOf<engine::PhysicsSettings>},
        {"settings/links.json", false, &faultOf<game::LinkSettings>},
        {"settings/services.json", false, &faultOf<game::ServiceSettings>},
        {"settings/test-ads.json", false, &faultOf<platform::LocalTestAdSettings>},
        {"remote/settings.json", false,
         &faultOf<game::RemoteConfigSettings, &game::RemoteConfigSettings::fromJsonTextStrict>},
    };
    return files;
}

std::optional<std::string> settingsFault(const engine::ContentPaths& assets) {
    std::error_code ec;
    // With ec passed, a folder that can't be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assets.root / "settings", ec)) {
        const std::filesystem::path& file = entry.path();
        // Paths compare by their text, not on disk, so both sides start from assets.root. A
        // subfolder counts as unknown too.
        const bool known = std::any_of(settingsFiles().begin(), settingsFiles().end(),
                                       [&](const SettingsFile& s) { return assets.root / s.path == file; });
        if (!known)
            return assets.display(file) + ": no reader reads this file (the settings files: " + knownNames() +
                   ")";
    }
    for (const SettingsFile& settings : settingsFiles()) {
        const std::filesystem::path file = assets.root / settings.path;
        // An absent optional file is no fault, but a present one must parse like a needed one.
        if (!settings.needed && !std::filesystem::exists(file, ec)) continue;
        std::string why;
        const std::optional<std::string> text = engine::readSettingsText(file, why);
        std::optional<std::string> fault = text ? settings.fault(*text) : why;
        if (fault) return assets.display(file) + ": " + *fault;
    }
    return std::nullopt;
}

}  // namespace app
