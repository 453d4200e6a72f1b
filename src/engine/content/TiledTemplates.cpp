/*
 * Expands a Tiled object that names a template into a complete one: the template's fields first,
 * then the object's own on top. The template path is resolved against the map file's folder, and
 * the parsed template is cached for later objects of the same map. An object without a template
 * comes back unchanged.
 */
#include "engine/content/TiledTemplates.h"

#include "engine/content/JsonFile.h"

namespace engine::tiled {

using nlohmann::json;

json ObjectTemplates::withTemplate(const json& object, const ContentError& where) {
    auto t = object.find("template");
    if (t == object.end()) return object;
    if (!t->is_string()) contentFail(where, "expected a template file name", "template");
    auto path = (file_.parent_path() / t->get<std::string>()).lexically_normal();
    if (path.extension() == ".tx")
        contentFail(where, "Tiled templates must be saved as JSON (.tj), not " + t->get<std::string>(),
                    "template");
    // The normalised path is the key, so "pin.tj" and "x/../pin.tj" share one entry.
    auto key = path.string();
    auto cached = tiledTemplates_.find(key);
    if (cached == tiledTemplates_.end()) {
        // Named in the map that refers to it, so the designer knows which level to fix.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            contentFail(where,
                        "missing Tiled template \"" + t->get<std::string>() + "\" (no file " +
                            paths_.display(path) + ")",
                        "template");
        json doc = readJsonFile(path, paths_.display(path));
        if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
            contentFail({paths_.display(path), "", 0, "", ""}, "a Tiled template holds an \"object\"");
        cached = tiledTemplates_.emplace(key, doc["object"]).first;
    }
    // A copy, so one object's overrides don't reach the cached template.
    json merged = cached->second;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == "template") continue;
        if (it.key() != "properties" || !merged.contains("properties") || !it->is_array()) {
            merged[it.key()] = *it;
            continue;
        }
        // Properties merge by name: a template with speed 2 and color red, under an object with
        // speed 5, gives speed 5 and color red. A name the template lacks is appended.
        json props = merged["properties"];
        for (const json& p : *it) {
            bool replaced = false;
            for (json& q : props)
                if (q.is_object() && p.is_object() && q.value("name", "") == p.value("name", "")) {
                    q = p;
                    replaced = true;
                }
            if (!replaced) props.push_back(p);
        }
        merged["properties"] = props;
    }
    return merged;
}

}  // namespace engine::tiled
