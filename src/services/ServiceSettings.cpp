/*
 * Supplies the outside-service identifiers from one cached value that get() fills from the bundled
 * file on first use. fromJsonText parses a text over the built-in defaults, field by field, with a
 * check on each identifier. override() swaps the same cached value, so later calls to get() see
 * the change.
 */
#include "services/ServiceSettings.h"

#include <algorithm>
#include <vector>

#include "engine/content/SettingsFile.h"
#include "engine/content/SettingsObject.h"

namespace game {

namespace {

// An empty optional means the file has still to be read; get() fills it and override() can empty
// it again.
std::optional<ServiceSettings>& cached() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

ServiceSettings readBundled() {
    return engine::loadSettingsFile<ServiceSettings>(engine::bundledSettingsFile("services.json"),
                                                     "the game services use the built-in identifiers");
}

// Describes the wanted form when the list does not fit: 9 names get the description, and so do 10
// with one blank.
std::string tenIds(const std::vector<std::string>& ids) {
    const bool allNamed =
        std::none_of(ids.begin(), ids.end(), [](const std::string& id) { return id.empty(); });
    return ids.size() == ServiceSettings::kAchievementCount && allNamed ? "" : "a list of 10 non-empty texts";
}

}  // namespace

std::optional<ServiceSettings> ServiceSettings::fromJsonText(std::string_view text, std::string& error) {
    using engine::settings::nonEmptyText;
    return engine::settings::readDocument<ServiceSettings>(
        text, error, [](engine::SettingsObject& doc, ServiceSettings& out) {
            doc.read("leaderboardId", out.leaderboardId, nonEmptyText);
            doc.read("applicationId", out.applicationId, nonEmptyText);
            doc.read("productName", out.productName, nonEmptyText);
            // The field is a fixed array, so the list is read through a vector. tenIds accepts
            // exactly ten entries, which keeps the copy back within the array.
            std::vector<std::string> ids(out.achievementIds.begin(), out.achievementIds.end());
            if (doc.read("achievementIds", ids, tenIds))
                std::copy(ids.begin(), ids.end(), out.achievementIds.begin());
            doc.read("desktopSignInSucceeds", out.desktopSignInSucceeds);
        });
}

// The reference points into the cache, so do not hold on to it across a call to override().
const ServiceSettings& ServiceSettings::get() {
    if (!cached()) cached() = readBundled();
    return *cached();
}

void ServiceSettings::override(std::optional<ServiceSettings> settings) {
    cached() = std::move(settings);
}

}  // namespace game
