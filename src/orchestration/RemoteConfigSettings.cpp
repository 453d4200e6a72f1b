/*
 * Builds the settings in layers: the struct starts with its built-in values, and fromJsonText
 * overwrites those the JSON gives in usable form. load does the file part and returns untouched
 * defaults when the file cannot be read or is too large. The URL methods work from the fields at
 * each call: hostUrl puts the host into its final form, and the other two add the folder and a
 * file name to it.
 */
#include "orchestration/RemoteConfigSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::string_view kDocumentFolder = "/ads2018/";
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// A missing key is silent and a value of the wrong type is logged; either way out keeps what it
// had. An empty text is accepted and replaces the value.
void readString(const nlohmann::json& json, const char* key, std::string& out, const std::string& name) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_string()) {
        engine::logError(name, ": \"", key, "\" must be a text; keeping \"", out, "\"");
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

std::filesystem::path RemoteConfigSettings::bundledFile() {
    return engine::ContentPaths::bundled().root / "remote" / "settings.json";
}

RemoteConfigSettings RemoteConfigSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::logError("remote settings: cannot read ", file.string(), "; using the built-in values");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Checked after the whole file is read; exactly 65536 bytes still pass.
    if (text.str().size() > kMaxSettingsBytes) {
        engine::logError("remote settings: ", file.string(), " is too large; using the built-in values");
        return {};
    }
    return fromJsonText(text.str(), file.string());
}

RemoteConfigSettings RemoteConfigSettings::fromJsonText(const std::string& text, const std::string& name) {
    RemoteConfigSettings s;
    // The false turns parse exceptions off, so bad JSON comes back as a discarded value, tested
    // next.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::logError("remote settings: ", name, " is not a JSON object; using the built-in values");
        return s;
    }
    readString(json, "documentHost", s.documentHost, name);
    readString(json, "packageIdentifier", s.packageIdentifier, name);
    readString(json, "shareUrl", s.shareUrl, name);
    readString(json, "privacyPolicyUrl", s.privacyPolicyUrl, name);
    readString(json, "termsOfServiceUrl", s.termsOfServiceUrl, name);
    readString(json, "usageEventUrl", s.usageEventUrl, name);
    readString(json, "gameName", s.gameName, name);
    readString(json, "fbInterstitialId", s.fbInterstitialId, name);
    readString(json, "fbRewardedId", s.fbRewardedId, name);
    // Starting from the current names lets a missing key go through the parsing below and leave
    // the enum as it was.
    std::string category(toString(s.gameCategory)), resolution(toString(s.gameResolution));
    readString(json, "gameCategory", category, name);
    readString(json, "gameResolution", resolution, name);
    if (auto c = parseGameCategory(category))
        s.gameCategory = *c;
    else
        engine::logError(name, ": unknown \"gameCategory\" \"", category, "\"; keeping ",
                         toString(s.gameCategory));
    if (auto r = parseGameResolution(resolution))
        s.gameResolution = *r;
    else
        engine::logError(name, ": unknown \"gameResolution\" \"", resolution, "\"; keeping ",
                         toString(s.gameResolution));
    return s;
}

std::string RemoteConfigSettings::hostUrl() const {
    std::string host = documentHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    constexpr std::string_view kFile = "file:";
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (host.rfind(kFile, 0) != 0) return host;
    std::string path = host.substr(kFile.size());
    if (path.rfind("//", 0) == 0) return host;  // already file://...
    std::filesystem::path p(path);
    if (p.is_relative()) p = engine::ContentPaths::bundled().root / p;
    return "file://" + p.lexically_normal().generic_string();
}

std::string RemoteConfigSettings::allCommonUrl() const {
    // The folder text begins with a slash, so the host must come without one at its end.
    return hostUrl() + std::string(kDocumentFolder) + "allcomman.xml";
}

std::string RemoteConfigSettings::menuAdUrl() const {
    return hostUrl() + std::string(kDocumentFolder) + std::string(menuAdFileName(gameCategory));
}

}  // namespace game
