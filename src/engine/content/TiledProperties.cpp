/*
 * Reads Tiled custom properties and converts them to the JSON that component fields accept.
 * readProperties flattens either stored form into name, type and value; PropertyConverter::convert
 * then matches the Tiled type against the field's kind, reshaping vectors, colours and template
 * files and passing other accepted values on unchanged. A mismatch ends in contentFail, with the
 * property's name in the error.
 */
#include "engine/content/TiledProperties.h"

namespace engine::tiled {

using nlohmann::json;

namespace {

// "#AARRGGBB" (Tiled) or "#RRGGBB" to our "#RRGGBBAA".
std::string tiledColor(const std::string& s) {
    // Moves the alpha pair to the end: "#80FF0000" becomes "#FF000080". Text of any other length
    // is returned as it is.
    if (s.size() == 9 && s[0] == '#') return "#" + s.substr(3) + s.substr(1, 2);
    return s;
}

}  // namespace

// Keeps the file's order and any repeated names, so the caller decides what a repeat means. An
// owner without properties gives an empty list.
std::vector<Property> readProperties(const json& owner, const ContentError& where) {
    std::vector<Property> out;
    auto it = owner.find("properties");
    if (it == owner.end()) return out;
    if (it->is_object()) {  // very old maps: a plain name -> value object
        for (auto p = it->begin(); p != it->end(); ++p) {
            // This form has no types, so they are derived from the values. Integers must be tested
            // before numbers, because is_number is true for them too and 3 would become a "float",
            // which Int fields refuse.
            std::string type = p->is_boolean()          ? "bool"
                               : p->is_number_integer() ? "int"
                               : p->is_number()         ? "float"
                                                        : "string";
            out.push_back({p.key(), type, *p});
        }
        return out;
    }
    if (!it->is_array()) contentFail(where, "\"properties\" must be a list", "properties");
    for (const json& p : *it) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
            contentFail(where, "a property is {\"name\", \"type\", \"value\"}", "properties");
        // An entry without a type counts as a string.
        std::string type = "string";
        if (auto t = p.find("type"); t != p.end()) {
            if (!t->is_string())
                contentFail(where, "a property's type is a text", p["name"].get<std::string>());
            type = t->get<std::string>();
        }
        out.push_back({p["name"].get<std::string>(), type, p["value"]});
    }
    return out;
}

json PropertyConverter::convert(const Property& p, const FieldType& type, const ContentError& where) const {
    // The json return type lets refuse stand in the conditional expressions below; contentFail
    // throws, so no value is ever returned.
    auto refuse = [&]() -> json {
        contentFail(where,
                    "a Tiled " + p.type + " property does not fit this field, which holds " + type.describe(),
                    p.name);
    };
    switch (type.kind) {
        case FieldKind::Int:
            return p.type == "int" ? p.value : refuse();
        case FieldKind::Float:
        case FieldKind::Double:
            // Whole numbers are accepted for fractional fields, but the Int case above does not
            // take a "float", even one like 2.0.
            return p.type == "int" || p.type == "float" ? p.value : refuse();
        case FieldKind::Bool:
            return p.type == "bool" ? p.value : refuse();
        case FieldKind::String:
            return p.type == "string" || p.type == "file" ? p.value : refuse();
        case FieldKind::Enum:
            if (p.type == "int")
                contentFail(where, "save this enum as a string in Tiled's custom types", p.name);
            return p.type == "string" ? p.value : refuse();
        // Becomes an [x, y] array: a class value of {"x": 3} gives [3, 0].
        case FieldKind::Vec2: {
            if (p.type != "class" || !p.value.is_object()) return refuse();
            // Tiled leaves out members that keep their default (0).
            return json::array({p.value.value("x", json(0)), p.value.value("y", json(0))});
        }
        case FieldKind::Color:
            if (p.type != "color") return refuse();
            if (p.value.is_string() && p.value.get<std::string>().empty())
                contentFail(where, "the colour is not set", p.name);
            return p.value.is_string() ? json(tiledColor(p.value.get<std::string>())) : p.value;
        case FieldKind::Object:
        case FieldKind::Component:
            return p.type == "object" ? p.value : refuse();
        case FieldKind::Template:
            // A string is taken as the template's name unchanged; a file has to be translated from
            // a path first.
            if (p.type == "string") return p.value;
            if (p.type == "file") return templatePath(p, where);
            return refuse();
        case FieldKind::Struct:
            // Members come as Tiled writes them; colours inside a class value keep Tiled's order.
            return p.type == "class" && p.value.is_object() ? p.value : refuse();
        // applyClass passes the element's type for NAME[N], so a list type arrives here when the
        // property was written without an index.
        case FieldKind::List:
            contentFail(
                where, "a list field takes one property per entry: " + p.name + "[0], " + p.name + "[1], ...",
                p.name);
    }
    return refuse();
}

// A "file" property is relative to the map; templates are named relative to their folder.
json PropertyConverter::templatePath(const Property& p, const ContentError& where) const {
    if (!p.value.is_string()) contentFail(where, "expected a file name", p.name);
    // An unset file property becomes null rather than an error.
    if (p.value.get<std::string>().empty()) return nullptr;
    // Both paths are made canonical so that ".." and symbolic links do not spoil the comparison;
    // the weak form also accepts a file that does not exist.
    auto abs = std::filesystem::weakly_canonical(file_.parent_path() / p.value.get<std::string>());
    auto base = std::filesystem::weakly_canonical(templates_);
    auto rel = abs.lexically_relative(base);
    // A leading ".." means the file lies outside the folder, and an empty result means no relative
    // path exists, as between two drives.
    if (rel.empty() || *rel.begin() == "..")
        contentFail(where, "the file " + p.value.get<std::string>() + " is not in the templates folder",
                    p.name);
    // Forward slashes on every platform. A map in levels that names "../templates/fx/a.json" gives
    // "fx/a" when templates lies beside levels.
    std::string s = rel.generic_string();
    if (s.ends_with(".json")) s.resize(s.size() - 5);
    return s;
}

}  // namespace engine::tiled
