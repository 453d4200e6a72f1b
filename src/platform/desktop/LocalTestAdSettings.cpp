/*
 * Reads the test ad settings strictly: a misspelt key, a wrong type or a number out of range
 * rejects the whole document. parse hands each named network to readNetwork, which passes the
 * parts on to the smaller readers. They stop at the first problem with error set, and their
 * callers return that failure straight up. Absent keys leave the output untouched, so the defaults
 * in the structs survive. load wraps parse for a file and turns a failure into the defaults.
 */
#include "platform/desktop/LocalTestAdSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/Log.h"

namespace platform {

namespace {

using nlohmann::json;

// Reads the object's keys; every key must be one of `known`.
bool checkKeys(const json& object, const std::string& where, std::initializer_list<const char*> known,
               std::string& error) {
    // This has to be tested here: contains() finds nothing in a value that is not an object, so
    // the callers would take a wrong shape for one with all keys absent.
    if (!object.is_object()) {
        error = where + " must be an object";
        return false;
    }
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        // key is a std::string, so == compares the text and not the pointers.
        for (const char* k : known) found = found || key == k;
        if (!found) {
            error = where + ": unknown key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

bool readNumber(const json& object, const char* key, const std::string& where, double low, double high,
                double& out, std::string& error) {
    // An absent key is a success that leaves out alone; the caller passes in a field that already
    // holds its default.
    if (!object.contains(key)) return true;
    const json& value = object.at(key);
    if (!value.is_number()) {
        error = where + "." + key + " must be a number";
        return false;
    }
    const double v = value.get<double>();
    // Both ends are allowed, so a fillRate of 0 or 1 passes and 1.2 does not. In this negated form
    // a NaN, which fails both comparisons, would be refused as well.
    if (!(v >= low && v <= high)) {
        std::ostringstream text;
        text << where << "." << key << " must be between " << low << " and " << high << ", not " << v;
        error = text.str();
        return false;
    }
    out = v;
    return true;
}

bool readFill(const json& object, const char* key, const std::string& parent, LocalTestAdFill& out,
              std::string& error) {
    if (!object.contains(key)) return true;
    // The path grows with each level: "networks.primary" and "interstitial" give
    // "networks.primary.interstitial", so an error names the exact key.
    const std::string where = parent + "." + key;
    const json& fill = object.at(key);
    if (!checkKeys(fill, where, {"fillRate", "failFirst"}, error)) return false;
    if (!readNumber(fill, "fillRate", where, 0, 1, out.fillRate, error)) return false;
    if (fill.contains("failFirst")) {
        const json& v = fill.at("failFirst");
        // The type is tested first because get() throws on a text and would cut 2.5 down to 2. An
        // unsigned value too large for long long turns negative and is refused too, and the upper
        // limit makes the cast to int below lossless.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
            error = where + ".failFirst must be a whole number from 0";
            return false;
        }
        out.failFirst = int(v.get<long long>());
    }
    return true;
}

bool readNetwork(const json& object, const std::string& where, LocalTestAdNetworkSettings& out,
                 std::string& error) {
    if (!checkKeys(object, where,
                   {"loadSeconds", "interstitial", "rewarded", "closeButtonSeconds", "rewardedSeconds",
                    "reward", "validation"},
                   error))
        return false;
    constexpr double kLongest = 600;  // a test ad longer than ten minutes is a typo
    if (!readNumber(object, "loadSeconds", where, 0, kLongest, out.loadSeconds, error)) return false;
    if (!readFill(object, "interstitial", where, out.interstitial, error)) return false;
    if (!readFill(object, "rewarded", where, out.rewarded, error)) return false;
    if (!readNumber(object, "closeButtonSeconds", where, 0, kLongest, out.closeButtonSeconds, error))
        return false;
    if (!readNumber(object, "rewardedSeconds", where, 0, kLongest, out.rewardedSeconds, error)) return false;
    if (object.contains("reward")) {
        // Either key may be left out and keeps its default, so {"amount": 5} means 5 coins.
        const json& reward = object.at("reward");
        const std::string rw = where + ".reward";
        if (!checkKeys(reward, rw, {"type", "amount"}, error)) return false;
        if (reward.contains("type")) {
            if (!reward.at("type").is_string()) {
                error = rw + ".type must be a text";
                return false;
            }
            out.reward.type = reward.at("type").get<std::string>();
        }
        if (!readNumber(reward, "amount", rw, 0, 1e9, out.reward.amount, error)) return false;
    }
    if (object.contains("validation")) {
        const json& v = object.at("validation");
        // A value that is not a text skips get(), which would throw, and ends in the same error as
        // an unknown word.
        const std::string text = v.is_string() ? v.get<std::string>() : "";
        using V = LocalTestAdNetworkSettings::Validation;
        if (text == "none")
            out.validation = V::None;
        else if (text == "succeeds")
            out.validation = V::Succeeds;
        else if (text == "fails")
            out.validation = V::Fails;
        else {
            error = where + ".validation must be \"none\", \"succeeds\" or \"fails\"";
            return false;
        }
    }
    return true;
}

}  // namespace

LocalTestAdNetworkSettings LocalTestAdSettings::of(const std::string& network) const {
    // operator[] would insert a missing name and cannot be used on a const map. The caller gets a
    // copy, which does not depend on this object's lifetime.
    auto it = networks.find(network);
    return it == networks.end() ? LocalTestAdNetworkSettings{} : it->second;
}

std::optional<LocalTestAdSettings> LocalTestAdSettings::parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!checkKeys(document, "the document", {"seed", "networks"}, error)) return std::nullopt;
    LocalTestAdSettings settings;
    if (document.contains("seed")) {
        const json& seed = document.at("seed");
        // The parser stores whole numbers from 0 as unsigned, so -1 and 7.0 are both refused while
        // the full 64-bit range stays usable.
        if (!seed.is_number_unsigned()) {
            error = "seed must be a whole number from 0";
            return std::nullopt;
        }
        settings.seed = seed.get<std::uint64_t>();
    }
    if (document.contains("networks")) {
        const json& networks = document.at("networks");
        if (!networks.is_object()) {
            error = "networks must be an object of networks by name";
            return std::nullopt;
        }
        for (const auto& [name, value] : networks.items()) {
            // A fresh object for each network starts from the defaults, so nothing carries over
            // from the one before. It is stored only once it has been read completely.
            LocalTestAdNetworkSettings network;
            if (!readNetwork(value, "networks." + name, network, error)) return std::nullopt;
            settings.networks[name] = network;
        }
    }
    return settings;
}

LocalTestAdSettings LocalTestAdSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Whatever keeps the file from opening leads here; a missing file is the ordinary case, hence
    // an info line and not an error.
    if (!in) {
        engine::logInfo("no ", file.string(), "; the test ad networks fill every load after 1 s");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto settings = parse(text.str(), error);
    // parse fills an object of its own, so a document that fails halfway leaves no partial
    // settings behind.
    if (!settings) {
        engine::logError(file.string(), ": ", error, "; the test ad networks use their defaults");
        return {};
    }
    return *settings;
}

}  // namespace platform
