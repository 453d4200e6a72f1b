#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orchestration/AdEnums.h"

namespace game {

// The game's own settings around the remote documents: where they live and what the game is.
// Read from a JSON file (assets/remote/settings.json ships with the game); a missing or bad file,
// or a bad value in it, logs an error and keeps the built-in value, which points at the sample
// documents in assets/remote/ so the game shows house ads without any server.
struct RemoteConfigSettings {
    // Folder of the documents: "https://host/path", or "file:" with a path, where a relative path
    // is taken inside the asset folder ("file:remote" = assets/remote).
    std::string documentHost = "file:remote";
    // The store identifier of this app: its own menu-ad element, and links to it are never shown.
    std::string packageIdentifier = "com.pinfish.puzzle";
    GameCategory gameCategory = GameCategory::Casual;
    GameResolution gameResolution = GameResolution::Portrait;
    std::string shareUrl = "https://play.google.com/store/apps/details?id=com.pinfish.puzzle";
    std::string privacyPolicyUrl = "https://pinfish.example.org/privacy";
    std::string termsOfServiceUrl = "https://pinfish.example.org/terms";
    // Base of the usage-event endpoint; empty: events are logged, not sent.
    std::string usageEventUrl;
    std::string gameName = "Pinfish";
    // Placement ids of the secondary ad network until a document names others.
    std::string fbInterstitialId = "TEST_INTERSTITIAL";
    std::string fbRewardedId = "TEST_REWARDED";

    // The bundled file, assets/remote/settings.json.
    static std::filesystem::path bundledFile();
    // Built-in values overlaid with the file's; never throws.
    static RemoteConfigSettings load(const std::filesystem::path& file);
    // The same from JSON text (name is for the log).
    static RemoteConfigSettings fromJsonText(const std::string& text, const std::string& name);
    // Every value of the text, or nullopt with the first fault (`field "gameName": expected a text,
    // got the number 3`, or an unknown key): what the validator holds the file to.
    static std::optional<RemoteConfigSettings> fromJsonTextStrict(std::string_view text, std::string& error);

    bool operator==(const RemoteConfigSettings&) const = default;

    // documentHost as a URL: a relative file: folder becomes an absolute file:// one.
    std::string hostUrl() const;
    // The common document: host + "/ads2018/allcomman.xml".
    std::string allCommonUrl() const;
    // The menu-ad document of the category, in the same folder.
    std::string menuAdUrl() const;
};

}  // namespace game
