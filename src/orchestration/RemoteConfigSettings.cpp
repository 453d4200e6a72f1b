#include "orchestration/RemoteConfigSettings.h"

#include <optional>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/content/SettingsFile.h"
#include "engine/content/SettingsObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr std::string_view kDocumentFolder = "/ads2018/";
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;
constexpr std::string_view kBuiltIn = "using the built-in values";

std::string categoryExpected() {
    std::string names;
    for (int i = 0; i <= int(GameCategory::Other); ++i)
        names += (i ? ", " : "") + std::string(toString(GameCategory(i)));
    return "a game category (" + names + ") or its number";
}

// A text of the file, or the built-in one kept with an error naming the field.
template <class Check>
void readText(engine::SettingsObject& doc, const char* key, std::string& out, const std::string& name,
              Check&& check) {
    if (!doc.read(key, out, check)) engine::logError(name, ": ", doc.lastFault(), "; keeping \"", out, "\"");
}
void readText(engine::SettingsObject& doc, const char* key, std::string& out, const std::string& name) {
    readText(doc, key, out, name, [](const std::string&) { return std::string(); });
}

}  // namespace

std::filesystem::path RemoteConfigSettings::bundledFile() {
    return engine::ContentPaths::bundled().root / "remote" / "settings.json";
}

RemoteConfigSettings RemoteConfigSettings::load(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = engine::readSettingsText(file, why, kMaxSettingsBytes);
    if (!text) {
        engine::logError(file.string(), ": ", why, "; ", kBuiltIn);
        return {};
    }
    return fromJsonText(*text, file.string());
}

// Unlike the other settings files, a bad value here keeps only its own built-in value: the rest of
// the file still says where the documents are.
RemoteConfigSettings RemoteConfigSettings::fromJsonText(const std::string& text, const std::string& name) {
    RemoteConfigSettings s;
    std::string error;
    const std::optional<nlohmann::json> json = engine::settings::parseObject(text, error);
    if (!json) {
        engine::logError(name, ": ", error, "; ", kBuiltIn);
        return s;
    }
    std::vector<std::string> faults;
    engine::SettingsObject doc(*json, faults);
    readText(doc, "documentHost", s.documentHost, name);
    readText(doc, "packageIdentifier", s.packageIdentifier, name);
    readText(doc, "shareUrl", s.shareUrl, name);
    readText(doc, "privacyPolicyUrl", s.privacyPolicyUrl, name);
    readText(doc, "termsOfServiceUrl", s.termsOfServiceUrl, name);
    readText(doc, "usageEventUrl", s.usageEventUrl, name);
    readText(doc, "gameName", s.gameName, name);
    readText(doc, "fbInterstitialId", s.fbInterstitialId, name);
    readText(doc, "fbRewardedId", s.fbRewardedId, name);
    std::string category(toString(s.gameCategory)), resolution(toString(s.gameResolution));
    readText(doc, "gameCategory", category, name,
             [](const std::string& v) { return parseGameCategory(v) ? std::string() : categoryExpected(); });
    readText(doc, "gameResolution", resolution, name, [](const std::string& v) {
        return parseGameResolution(v) ? std::string() : std::string("Portrait, LandScape, 1 or 0");
    });
    s.gameCategory = *parseGameCategory(category);
    s.gameResolution = *parseGameResolution(resolution);
    return s;
}

std::string RemoteConfigSettings::hostUrl() const {
    std::string host = documentHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    constexpr std::string_view kFile = "file:";
    if (host.rfind(kFile, 0) != 0) return host;
    std::string path = host.substr(kFile.size());
    if (path.rfind("//", 0) == 0) return host;  // already file://...
    std::filesystem::path p(path);
    if (p.is_relative()) p = engine::ContentPaths::bundled().root / p;
    return "file://" + p.lexically_normal().generic_string();
}

std::string RemoteConfigSettings::allCommonUrl() const {
    return hostUrl() + std::string(kDocumentFolder) + "allcomman.xml";
}

std::string RemoteConfigSettings::menuAdUrl() const {
    return hostUrl() + std::string(kDocumentFolder) + std::string(menuAdFileName(gameCategory));
}

}  // namespace game
