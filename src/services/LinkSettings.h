#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Outside addresses the screens open: the app-store details prefix that app ids are appended to,
// and the house-ad links of the level map. Read once from assets/settings/links.json; a missing or
// bad file logs why and leaves the defaults.
struct LinkSettings {
    static constexpr std::string_view kDefaultStorePagePrefix =
        "https://play.google.com/store/apps/details?id=";

    std::string storePagePrefix{kDefaultStorePagePrefix};
    std::vector<std::string> houseAdLinks;

    // Null with `error` set when the text is not a settings object of the right shape. Members it
    // leaves out keep their defaults.
    static std::optional<LinkSettings> fromJsonText(std::string_view text, std::string& error);

    // The bundled file, read on first use.
    static const LinkSettings& get();
    // Replaces what get() answers (tests); nullopt reads the file again on the next get().
    static void override(std::optional<LinkSettings> settings);

    // The store details page of an app: the prefix followed by the id. Empty when the id is not one.
    std::string storePageOf(std::string_view appId) const;
    // Letters, digits, '.', '_' and '-' only (what store ids are made of), so an id from content
    // cannot add to the address.
    static bool isAppId(std::string_view appId);
};

}  // namespace game
