#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/content/FieldCodec.h"

namespace engine {

// One object of a JSON settings file, read key by key with the content field codec, so a value
// reads as the same value in a scene would (whole numbers, numbers, texts, true or false, lists of
// them, named enums). Every fault has the content files' form, the field and what was expected:
//   field "houseAdLinks[2]": expected a text, got the number 3
// and the loader puts the file in front. A key the document leaves out keeps the value as it was,
// so the built-in values stay. Faults are collected in the list the document's reading shares.
class SettingsObject {
  public:
    // `json` must be an object; `path` is where it lies in the document (empty: the top).
    SettingsObject(const nlohmann::json& json, std::vector<std::string>& faults, std::string path = {});

    // Reads `key` into `out` when the object has it. False, with `out` as it was and the fault
    // noted, when the value does not fit. `check(value)` may refuse a value that fits: it returns
    // what was expected ("a whole number from 1 to 100"), or nothing when the value is good.
    template <class T>
    bool read(std::string_view key, T& out) {
        return read(key, out, [](const T&) { return std::string(); });
    }
    template <class T, class Check>
    bool read(std::string_view key, T& out, Check&& check);

    // The object at `key`: nullopt when absent, or (with the fault noted) when not an object.
    std::optional<SettingsObject> object(std::string_view key);
    // The members of the object at `key`, each an object, by name (the networks by name).
    std::vector<std::pair<std::string, SettingsObject>> objects(std::string_view key);
    // Notes a fault for every key that is not one of `known`: a misspelt key would otherwise be
    // passed over without a word.
    void onlyKeys(std::initializer_list<std::string_view> known);

    // The value at `key` as it is, for a reader of its own; null when absent.
    const nlohmann::json* find(std::string_view key) const;
    std::vector<std::string> keys() const;
    // Notes `field "AT": message`, AT being `at` inside this object ("ignoreCollisions[0][1]").
    void fault(std::string_view at, std::string_view message);
    // Notes `field "AT": expected WHAT, got VALUE`.
    void refuse(std::string_view at, const nlohmann::json& value, std::string_view expected);

    // The latest fault noted in the document.
    const std::string& lastFault() const { return faults_.back(); }

  private:
    template <class T>
    static T decode(const nlohmann::json& value);
    std::string pathOf(std::string_view at) const;

    const nlohmann::json& json_;
    std::vector<std::string>& faults_;
    std::string path_;
};

namespace settings {

// What every settings value is read with: a settings file holds no object references or
// templates, and says so if asked for one.
FieldReader& plainReader();
const ResolvedRefs& noRefs();

// Reads a whole document with `read(object, settings)` over the built-in values: nullopt with
// `error` set to the first fault (or why the text is not a JSON object) when there is any.
template <class Settings, class Read>
std::optional<Settings> readDocument(std::string_view text, std::string& error, Read&& read);

// The document's top object, or nullopt with `error` ("malformed JSON at line 1, column 2: ...",
// "expected an object, got a list").
std::optional<nlohmann::json> parseObject(std::string_view text, std::string& error);

inline std::string nonEmptyText(const std::string& text) {
    return text.empty() ? "a non-empty text" : "";
}

// "a whole number from 1 to 100", "a number from 0 to 1".
template <class T>
std::string describeRange(T low, T high) {
    std::ostringstream text;
    text << (std::is_integral_v<T> ? "a whole number from " : "a number from ") << low << " to " << high;
    return text.str();
}

template <class T>
auto between(T low, T high) {
    return
        [low, high](const T& value) { return value >= low && value <= high ? "" : describeRange(low, high); };
}

}  // namespace settings

template <class T>
T SettingsObject::decode(const nlohmann::json& value) {
    return decodeValue<T>(value, settings::plainReader())(settings::noRefs());
}

template <class T, class Check>
bool SettingsObject::read(std::string_view key, T& out, Check&& check) {
    const nlohmann::json* value = find(key);
    if (!value) return true;
    try {
        T read = decode<T>(*value);
        if (const std::string expected = check(read); !expected.empty()) {
            refuse(key, *value, expected);
            return false;
        }
        out = std::move(read);
        return true;
    } catch (const FieldValueError& e) {
        fault(std::string(key) + e.where, e.message);
        return false;
    }
}

template <class Settings, class Read>
std::optional<Settings> settings::readDocument(std::string_view text, std::string& error, Read&& read) {
    const std::optional<nlohmann::json> json = parseObject(text, error);
    if (!json) return std::nullopt;
    std::vector<std::string> faults;
    SettingsObject top(*json, faults);
    Settings out;
    read(top, out);
    if (!faults.empty()) {
        error = faults.front();
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
