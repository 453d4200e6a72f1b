/*
 * Turns a Tiled class string and its custom properties into components and field values on a
 * planned object. applyClass drives the work: it appends the components the class names, fills
 * fields from the drawn shape, then walks the properties, sending tag and layer to applyReserved
 * and the others through findField and convert to the builder's setField. Entries of list fields
 * are collected until the properties are read and then set as whole arrays. The components must be
 * in place first, because both filling steps look fields up in o.components.
 */
#include "engine/content/TiledClass.h"

#include <map>

#include "engine/content/ComponentRegistry.h"

namespace engine::tiled {

using nlohmann::json;

// Strips spaces and tabs, not line breaks. The result is a copy, so it does not depend on the text
// behind the view.
std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

void ClassApplier::applyClass(PlannedObject& o, const std::string& cls, const json& owner,
                              const MapShape* shape, ContentError where) {
    // The class names the components, in order.
    std::size_t start = 0;
    // The last name has no comma after it, so the end of the string stands in for one. "A, B,"
    // yields "A", "B" and an empty piece at start 5, which is skipped; start then becomes 6 and
    // the loop ends. An empty class adds no components, but the properties below are still read.
    while (start <= cls.size()) {
        std::size_t comma = cls.find(',', start);
        if (comma == std::string::npos) comma = cls.size();
        std::string name = trim(std::string_view(cls).substr(start, comma - start));
        start = comma + 1;
        if (name.empty()) continue;
        const ComponentType* t = b_.registry().find(name);
        if (!t)
            contentFail(where, "unknown component \"" + name + "\" in the class \"" + cls + "\"", "class");
        o.components.push_back(b_.makeComponent(*t));
    }
    // The shape goes before the properties, so a custom property for the same field is set after
    // the value drawn in the map.
    if (shape) applyShape(o, *shape, where);

    // Keyed by component position and field, so "field[0]" and "Comp.field[1]" land in the same
    // list when they mean the same field. The inner map sorts by index, so properties may come in
    // any order; a repeated index keeps the later value.
    std::map<std::pair<std::size_t, const FieldInfo*>, std::map<std::int64_t, json>> lists;
    std::map<std::pair<std::size_t, const FieldInfo*>, std::string> listNames;
    for (const Property& p : readProperties(owner, where)) {
        std::string compName, fieldName = p.name;
        if (auto dot = p.name.find('.'); dot != std::string::npos) {
            compName = p.name.substr(0, dot);
            fieldName = p.name.substr(dot + 1);
        }
        // -1 means the property is not a list entry. For "points[2]" the bracket is at 6 and the
        // size is 9, so one digit is read, index becomes 2 and the name is cut to "points".
        std::int64_t index = -1;
        if (auto open = fieldName.find('['); open != std::string::npos) {
            if (fieldName.back() != ']' || open + 2 > fieldName.size() - 1)
                contentFail(where, "a list entry is written NAME[N]", p.name);
            try {
                std::size_t used = 0;
                std::string digits = fieldName.substr(open + 1, fieldName.size() - open - 2);
                index = std::stoll(digits, &used);
                // Catches trailing characters such as "1x", where stoll stops early. Text without
                // a number or too large for stoll throws by itself and ends in the same handler.
                if (used != digits.size() || index < 0) throw std::invalid_argument("index");
            } catch (const std::exception&) {
                contentFail(where, "a list entry is written NAME[N] with N from 0", p.name);
            }
            fieldName.resize(open);
        }
        // Only the bare names are reserved; a component's own field called "tag" is still reached
        // as "Comp.tag".
        if (compName.empty() && index < 0 && (fieldName == "tag" || fieldName == "layer")) {
            applyReserved(o, p, where);
            continue;
        }
        std::size_t at = 0;
        const FieldInfo* field = findField(o, compName, fieldName, p.name, where, at);
        if (index >= 0) {
            if (!field->type().isList())
                contentFail(where, "\"" + fieldName + "\" is not a list, write it without [N]", p.name);
            auto key = std::make_pair(at, field);
            lists[key][index] = convert(p, *field->type().element, where);
            listNames[key] = compName.empty() ? fieldName : compName + "." + fieldName;
            continue;
        }
        b_.setField(o.components[at], *field, convert(p, field->type(), where), *scope_, where);
    }
    // The indices must run from 0 without a gap: entries 0 and 2 fail at i = 2 while expect is 1,
    // and the error names entry [1].
    for (auto& [key, entries] : lists) {
        json array = json::array();
        std::int64_t expect = 0;
        for (auto& [i, v] : entries) {
            if (i != expect)
                contentFail(where,
                            "the list has no entry " + listNames[key] + "[" + std::to_string(expect) + "]",
                            listNames[key]);
            array.push_back(v);
            ++expect;
        }
        b_.setField(o.components[key.first], *key.second, array, *scope_, where);
    }
}

void ClassApplier::applyReserved(PlannedObject& o, const Property& p, const ContentError& where) {
    if (p.name == "tag") {
        if (p.type != "string" || !p.value.is_string() || p.value.get<std::string>().empty())
            contentFail(where, "\"tag\" is a non-empty string property", p.name);
        o.tag = p.value.get<std::string>();
    } else {
        if (p.type != "int" || !p.value.is_number_integer() || p.value.get<std::int64_t>() < 0 ||
            p.value.get<std::int64_t>() > 31)
            contentFail(where, "\"layer\" is an int property from 0 to 31", p.name);
        o.layer = int(p.value.get<std::int64_t>());
    }
}

// Searches the whole component list instead of stopping at the first match, so that a field found
// twice is refused rather than picked by order. `at` is written only on a match and is the
// position in o.components. An empty compName searches the components of all types.
const FieldInfo* ClassApplier::findField(PlannedObject& o, const std::string& compName,
                                         const std::string& fieldName, const std::string& propName,
                                         const ContentError& where, std::size_t& at) {
    const FieldInfo* found = nullptr;
    bool anyNamed = false;
    for (std::size_t i = 0; i < o.components.size(); ++i) {
        const ComponentType* t = o.components[i].type;
        // A component without a type, such as the MapShape that readObject adds, has no fields to
        // look up, yet it still counts in the positions.
        if (!t) continue;
        if (!compName.empty() && t->name() != compName) continue;
        anyNamed = true;
        if (const FieldInfo* f = t->field(fieldName)) {
            if (found)
                contentFail(where,
                            "both " + o.components[at].type->name() + " and " + t->name() + " have \"" +
                                fieldName + "\"; write " + t->name() + "." + fieldName,
                            propName);
            found = f;
            at = i;
        }
    }
    if (!compName.empty() && !anyNamed)
        contentFail(where, "the object has no component " + compName + " (add it to the class)", propName);
    if (!found) {
        std::string list;
        for (auto& c : o.components)
            if (c.type) list += (list.empty() ? "" : ", ") + c.type->name();
        contentFail(where,
                    "unknown field \"" + fieldName + "\"" +
                        (list.empty() ? " (the object has no components)" : " in " + list),
                    propName);
    }
    return found;
}

void ClassApplier::applyShape(PlannedObject& o, const MapShape& shape, const ContentError& where) {
    // One positive side is enough, so a shape without any size leaves the fields' defaults alone.
    const bool sized = shape.size.x > 0 || shape.size.y > 0;
    for (auto& c : o.components) {
        if (!c.type) continue;
        for (const FieldInfo& f : c.type->fields()) {
            json value;
            switch (f.mapSource()) {
                case MapSource::None:
                    continue;
                case MapSource::Size:
                    if (!sized) continue;
                    value = json::array({shape.size.x, shape.size.y});
                    break;
                case MapSource::Radius:
                    if (!sized) continue;
                    // Half the mean of width and height: 2 by 2 gives 1, and 2 by 4 gives 1.5.
                    value = (shape.size.x + shape.size.y) / 4;
                    break;
                case MapSource::Points:
                    if (shape.points.empty()) continue;
                    value = json::array();
                    for (Vec2 p : shape.points) value.push_back(json::array({p.x, p.y}));
                    break;
            }
            b_.setField(c, f, value, *scope_, where);
        }
    }
}

}  // namespace engine::tiled
