#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AdNetwork.h"

namespace platform {

// How one kind of ad of a local test network fills.
struct LocalTestAdFill {
    double fillRate = 1.0;  // chance that a load fills, 0..1
    int failFirst = 0;      // this many loads fail first, whatever the fill rate
};

// The behaviour of one local test network.
struct LocalTestAdNetworkSettings {
    double loadSeconds = 1.0;  // from load to loaded or failed
    LocalTestAdFill interstitial;
    LocalTestAdFill rewarded;
    double closeButtonSeconds = 3.0;  // the interstitial's close button appears after this
    double rewardedSeconds = 5.0;     // the rewarded countdown
    AdReward reward{"coins", 1};
    // The server-side check of a reward, reported after it: none, or it succeeds, or it fails.
    enum class Validation { None, Succeeds, Fails } validation = Validation::None;
};

// assets/settings/test-ads.json: a seed and the settings of each network by name, e.g.
//   { "seed": 7, "networks": { "primary": { "loadSeconds": 1.5, "interstitial": { "fillRate": 0.8 } } } }
// Every key is optional; unknown keys are errors (a misspelt key would otherwise be ignored).
struct LocalTestAdSettings {
    std::uint64_t seed = 1;
    std::map<std::string, LocalTestAdNetworkSettings> networks;

    // The settings of a network; the defaults when the file does not list it.
    LocalTestAdNetworkSettings of(const std::string& network) const;

    // Null with `error` naming the field when the text is not a valid settings document.
    static std::optional<LocalTestAdSettings> fromJsonText(std::string_view text, std::string& error);
    // A missing file gives the defaults; a bad one is logged as an error (file and field) and gives
    // the defaults too, so the game still runs.
    static LocalTestAdSettings load(const std::filesystem::path& file);
};

}  // namespace platform
