/*
 * Fills LocalTestAdSettings from JSON. fromJsonText() reads the seed itself and passes each entry
 * of "networks" to readNetwork(), which in turn uses readFill() for the two ad kinds. The readers
 * write into structs that already hold their defaults, so a key left out keeps its default.
 */
#include "platform/desktop/LocalTestAdSettings.h"

#include "engine/content/SettingsFile.h"
#include "engine/content/SettingsObject.h"
#include "engine/core/Log.h"

namespace platform {

using Validation = LocalTestAdNetworkSettings::Validation;
// A new Validation value needs its word in this list too.
ENGINE_ENUM_NAMES(Validation, {Validation::None, "none"}, {Validation::Succeeds, "succeeds"},
                  {Validation::Fails, "fails"})

namespace {

using engine::settings::between;

constexpr double kLongest = 600;  // a test ad longer than ten minutes is a typo

void readFill(engine::SettingsObject& network, const char* key, LocalTestAdFill& out) {
    std::optional<engine::SettingsObject> fill = network.object(key);
    // Without this object the ad kind keeps a fill rate of 1 and no forced failures.
    if (!fill) return;
    fill->onlyKeys({"fillRate", "failFirst"});
    fill->read("fillRate", out.fillRate, between(0.0, 1.0));
    fill->read("failFirst", out.failFirst, between(0, 1000000));
}

void readNetwork(engine::SettingsObject& network, LocalTestAdNetworkSettings& out) {
    // A new setting must be added to this list as well as read below, because a key not listed is
    // an error.
    network.onlyKeys({"loadSeconds", "interstitial", "rewarded", "closeButtonSeconds", "rewardedSeconds",
                      "reward", "validation"});
    network.read("loadSeconds", out.loadSeconds, between(0.0, kLongest));
    readFill(network, "interstitial", out.interstitial);
    readFill(network, "rewarded", out.rewarded);
    network.read("closeButtonSeconds", out.closeButtonSeconds, between(0.0, kLongest));
    network.read("rewardedSeconds", out.rewardedSeconds, between(0.0, kLongest));
    // The reward may be given in part: {"amount": 5} keeps the type "coins".
    if (std::optional<engine::SettingsObject> reward = network.object("reward")) {
        reward->onlyKeys({"type", "amount"});
        reward->read("type", out.reward.type);
        reward->read("amount", out.reward.amount, between(0.0, 1e9));
    }
    network.read("validation", out.validation);
}

}  // namespace

// Returns a copy, and looking up an unlisted name does not add it to the map.
LocalTestAdNetworkSettings LocalTestAdSettings::of(const std::string& network) const {
    auto it = networks.find(network);
    return it == networks.end() ? LocalTestAdNetworkSettings{} : it->second;
}

std::optional<LocalTestAdSettings> LocalTestAdSettings::fromJsonText(std::string_view text,
                                                                     std::string& error) {
    return engine::settings::readDocument<LocalTestAdSettings>(
        text, error, [](engine::SettingsObject& doc, LocalTestAdSettings& out) {
            doc.onlyKeys({"seed", "networks"});
            // Any seed of 64 bits, which the field reader's whole numbers do not reach.
            if (const nlohmann::json* given = doc.find("seed")) {
                // The parser marks whole numbers from 0 up as unsigned, so 7 is taken while -1 and
                // 1.5 are refused. Without the key the seed stays 1.
                if (given->is_number_unsigned())
                    out.seed = given->get<std::uint64_t>();
                else
                    doc.refuse("seed", *given, "a whole number from 0");
            }
            // Indexing the map creates the entry with its defaults before the reader changes it,
            // so a network given as {} is listed and behaves like an unlisted one.
            for (auto& [name, network] : doc.objects("networks")) readNetwork(network, out.networks[name]);
        });
}

LocalTestAdSettings LocalTestAdSettings::load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        // The message spells out the defaults of loadSeconds, fillRate and failFirst; change it
        // together with them.
        engine::logInfo("no ", file.string(), "; the test ad networks fill every load after 1 s");
        return {};
    }
    return engine::loadSettingsFile<LocalTestAdSettings>(file, "the test ad networks use their defaults");
}

}  // namespace platform
