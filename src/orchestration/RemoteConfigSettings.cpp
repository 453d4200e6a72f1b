/*
 * Reads the remote-configuration settings from JSON and builds the addresses of the remote
 * documents from them. load() reads the file and passes its text to fromJsonText(), which logs
 * faults and still returns usable settings, while fromJsonTextStrict() reports through its error
 * argument. Both go through readValues(), so they check the same keys in the same way. The address
 * methods all build on hostUrl(), which turns a file: host into a full file address.
 */
#include "orchestration/RemoteConfigSettings.h"

#include <algorithm>
#include <iterator>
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

// Builds the list from the enum itself, so a new category shows up in the message as long as the
// values run from 0 without gaps and Other stays the last.
std::string categoryExpected() {
    std::string names;
    for (int i = 0; i <= int(GameCategory::Other); ++i)
        names += (i ? ", " : "") + std::string(toString(GameCategory(i)));
    return "a game category (" + names + ") or its number";
}

// Must name every key that readValues() reads: one left out here would have its value taken and
// still be reported as unknown.
constexpr std::string_view kKeys[] = {"documentHost",      "packageIdentifier", "gameCategory",
                                      "gameResolution",    "shareUrl",          "privacyPolicyUrl",
                                      "termsOfServiceUrl", "usageEventUrl",     "gameName",
                                      "fbInterstitialId",  "fbRewardedId"};

// Every value of the document over `s`. A value that does not fit keeps its built-in one, with its
// fault noted; `onFault(fault, kept)` hears each as it is noted.
template <class OnFault>
void readValues(engine::SettingsObject& doc, RemoteConfigSettings& s, OnFault&& onFault) {
    // Whatever `out` holds on entry is the fallback, and the message quotes it after a failed
    // read.
    const auto text = [&](const char* key, std::string& out, auto&& check) {
        if (!doc.read(key, out, check)) onFault(doc.lastFault(), "keeping \"" + out + "\"");
    };
    const auto any = [](const std::string&) { return std::string(); };
    text("documentHost", s.documentHost, any);
    text("packageIdentifier", s.packageIdentifier, any);
    text("shareUrl", s.shareUrl, any);
    text("privacyPolicyUrl", s.privacyPolicyUrl, any);
    text("termsOfServiceUrl", s.termsOfServiceUrl, any);
    text("usageEventUrl", s.usageEventUrl, any);
    text("gameName", s.gameName, any);
    text("fbInterstitialId", s.fbInterstitialId, any);
    text("fbRewardedId", s.fbRewardedId, any);
    // The two enums are read as text that starts out as the built-in value's name, so a rejected
    // value leaves a name that still parses.
    std::string category(toString(s.gameCategory)), resolution(toString(s.gameResolution));
    text("gameCategory", category,
         [](const std::string& v) { return parseGameCategory(v) ? std::string() : categoryExpected(); });
    text("gameResolution", resolution, [](const std::string& v) {
        return parseGameResolution(v) ? std::string() : std::string("Portrait, LandScape, 1 or 0");
    });
    // Dereferenced without a check: the text is either one the check above accepted or the
    // built-in name. This holds only while the parse functions accept every name toString() can
    // give for these defaults.
    s.gameCategory = *parseGameCategory(category);
    s.gameResolution = *parseGameResolution(resolution);
    // A misspelt key would leave its value built-in without a word.
    for (const std::string& key : doc.keys()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys)) continue;
        doc.fault(key, "unknown key \"" + key + "\"");
        onFault(doc.lastFault(), "it is left out");
    }
}

}  // namespace

std::filesystem::path RemoteConfigSettings::bundledFile() {
    return engine::ContentPaths::bundled().root / "remote" / "settings.json";
}

RemoteConfigSettings RemoteConfigSettings::load(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = engine::readSettingsText(file, why, kMaxSettingsBytes);
    // With no text there is nothing to keep in part, so the whole result is the built-in settings.
    // The size limit passed to the read is 65536 bytes.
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
    // Text that does not parse as an object loses everything, unlike a single bad value, which
    // costs only itself.
    if (!json) {
        engine::logError(name, ": ", error, "; ", kBuiltIn);
        return s;
    }
    std::vector<std::string> faults;
    engine::SettingsObject doc(*json, faults);
    // Each fault is logged as it is found, with what was kept in its place; the `faults` list only
    // serves the reader object.
    readValues(doc, s, [&](const std::string& fault, const std::string& kept) {
        engine::logError(name, ": ", fault, "; ", kept);
    });
    return s;
}

std::optional<RemoteConfigSettings> RemoteConfigSettings::fromJsonTextStrict(std::string_view text,
                                                                             std::string& error) {
    // The callback does nothing because the faults are already noted in the document object, and
    // this path writes no log of its own.
    return engine::settings::readDocument<RemoteConfigSettings>(
        text, error, [](engine::SettingsObject& doc, RemoteConfigSettings& s) {
            readValues(doc, s, [](const std::string&, const std::string&) {});
        });
}

std::string RemoteConfigSettings::hostUrl() const {
    // The document folder begins with a slash, so trailing ones are cut to avoid a double slash in
    // the joined address.
    std::string host = documentHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    constexpr std::string_view kFile = "file:";
    // rfind with position 0 is a prefix test; a host with another scheme is returned with only its
    // trailing slashes removed.
    if (host.rfind(kFile, 0) != 0) return host;
    std::string path = host.substr(kFile.size());
    if (path.rfind("//", 0) == 0) return host;  // already file://...
    std::filesystem::path p(path);
    // A relative path is taken from the bundled content folder, not from the working directory.
    // "file:docs/../ads/" loses its last slash, becomes "docs/../ads" under that root, and ends as
    // the root followed by "/ads".
    if (p.is_relative()) p = engine::ContentPaths::bundled().root / p;
    // lexically_normal() resolves the dots in the text alone, without needing the folder to exist,
    // and generic_string() gives forward slashes on every platform.
    return "file://" + p.lexically_normal().generic_string();
}

std::string RemoteConfigSettings::allCommonUrl() const {
    return hostUrl() + std::string(kDocumentFolder) + "allcomman.xml";
}

// The category alone chooses the file; the resolution plays no part in the address.
std::string RemoteConfigSettings::menuAdUrl() const {
    return hostUrl() + std::string(kDocumentFolder) + std::string(menuAdFileName(gameCategory));
}

}  // namespace game
