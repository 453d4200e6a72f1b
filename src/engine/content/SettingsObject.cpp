/*
 * Reads JSON settings objects key by key, noting faults in one list shared by the whole document,
 * so reading goes on past a bad value. Nested objects carry their path, which makes every fault
 * name its full place.
 */
#include "engine/content/SettingsObject.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"

namespace engine {

namespace {

// Fills both roles the field codec asks for, source of references and their resolver. It has no
// state, so one shared instance serves every read.
class PlainValues : public FieldReader, public ResolvedRefs {
  public:
    int requestObject(std::int64_t) override { refuse(); }
    int requestComponent(std::int64_t, const ComponentMatch&) override { refuse(); }
    TemplateRef templateRef(const std::string&) override { refuse(); }
    GameObject* object(int) const override { return nullptr; }
    Component* component(int) const override { return nullptr; }

  private:
    [[noreturn]] static void refuse() {
        // SettingsObject::read catches this and notes it as a fault at the key being read; the
        // empty place adds nothing to that key.
        throw FieldValueError{"a settings file holds plain values, no references to objects or templates",
                              ""};
    }
};

PlainValues& plainValues() {
    static PlainValues values;
    return values;
}

}  // namespace

FieldReader& settings::plainReader() {
    return plainValues();
}

const ResolvedRefs& settings::noRefs() {
    return plainValues();
}

std::optional<nlohmann::json> settings::parseObject(std::string_view text, std::string& error) {
    nlohmann::json json;
    try {
        // The display name is empty because only the message is kept; the loader puts the file in
        // front.
        json = parseJsonText(std::string(text), "");
    } catch (const ContentException& e) {
        error = e.error().message;
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "expected an object, got " + codec::describeJson(json);
        return std::nullopt;
    }
    return json;
}

// Keeps references to the JSON and the fault list, so both must outlive this object and the ones
// made from it.
SettingsObject::SettingsObject(const nlohmann::json& json, std::vector<std::string>& faults, std::string path)
    : json_(json), faults_(faults), path_(std::move(path)) {}

const nlohmann::json* SettingsObject::find(std::string_view key) const {
    const auto it = json_.find(key);
    return it == json_.end() ? nullptr : &*it;
}

std::vector<std::string> SettingsObject::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : json_.items()) out.push_back(key);
    return out;
}

// Under "links", "[2]" gives "links[2]" and "store" gives "links.store"; at the top the key stands
// alone.
std::string SettingsObject::pathOf(std::string_view at) const {
    if (path_.empty()) return std::string(at);
    if (!at.empty() && at.front() == '[') return path_ + std::string(at);
    return path_ + "." + std::string(at);
}

void SettingsObject::fault(std::string_view at, std::string_view message) {
    faults_.push_back("field \"" + pathOf(at) + "\": " + std::string(message));
}

void SettingsObject::refuse(std::string_view at, const nlohmann::json& value, std::string_view expected) {
    fault(at, "expected " + std::string(expected) + ", got " + codec::describeJson(value));
}

std::optional<SettingsObject> SettingsObject::object(std::string_view key) {
    const nlohmann::json* value = find(key);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        refuse(key, *value, "an object");
        return std::nullopt;
    }
    return SettingsObject(*value, faults_, pathOf(key));
}

// An absent key and a value that is not an object both give an empty list, but only the second
// notes a fault. A bad member is noted and skipped, and the others are still returned.
std::vector<std::pair<std::string, SettingsObject>> SettingsObject::objects(std::string_view key) {
    std::vector<std::pair<std::string, SettingsObject>> out;
    std::optional<SettingsObject> all = object(key);
    if (!all) return out;
    for (const auto& [name, value] : all->json_.items()) {
        if (!value.is_object()) {
            all->refuse(name, value, "an object");
            continue;
        }
        // The member refers into the document itself, not into the local `all`, so it stays valid
        // after this returns.
        out.emplace_back(name, SettingsObject(value, faults_, all->pathOf(name)));
    }
    return out;
}

void SettingsObject::onlyKeys(std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : json_.items()) {
        // Keys match exactly, including case.
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        fault(key, "unknown key \"" + key + "\" (known: " + list + ")");
    }
}

}  // namespace engine
