#include "engine/content/TiledLoader.h"

#include <cmath>
#include <map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFile.h"
#include "engine/content/MapShape.h"
#include "engine/content/TemplateLibrary.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr float kPpu = TiledLoader::kPixelsPerUnit;

struct Property {
    std::string name;
    std::string type;
    json value;
};

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// "#AARRGGBB" (Tiled) or "#RRGGBB" to our "#RRGGBBAA".
std::string tiledColor(const std::string& s) {
    if (s.size() == 9 && s[0] == '#') return "#" + s.substr(3) + s.substr(1, 2);
    return s;
}

const char* kindName(MapShape::Kind k) {
    switch (k) {
        case MapShape::Kind::Rectangle:
            return "Rectangle";
        case MapShape::Kind::Ellipse:
            return "Ellipse";
        case MapShape::Kind::Point:
            return "Point";
        case MapShape::Kind::Polygon:
            return "Polygon";
        case MapShape::Kind::Polyline:
            return "Polyline";
        case MapShape::Kind::Tile:
            return "Tile";
        case MapShape::Kind::Text:
            return "Text";
    }
    return "Object";
}

class MapReader {
  public:
    MapReader(ContentBuilder& builder, std::filesystem::path file)
        : b_(builder), file_(std::move(file)), display_(builder.paths().display(file_)) {}

    ContentBuilder::PlannedInstance read() {
        doc_ = readJsonFile(file_, display_);
        ContentError where;
        where.file = display_;
        if (!doc_.is_object()) contentFail(where, "a Tiled map is a JSON object");
        if (auto o = doc_.find("orientation"); o != doc_.end() && *o != "orthogonal")
            contentFail(where, "only orthogonal maps are supported, this one is " + o->dump(), "orientation");
        if (auto inf = doc_.find("infinite"); inf != doc_.end() && inf->is_boolean() && inf->get<bool>())
            contentFail(where, "infinite maps are not supported; give the map a fixed size", "infinite");
        const double w = number(doc_, "width", where, true), h = number(doc_, "height", where, true);
        const double tw = number(doc_, "tilewidth", where, true),
                     th = number(doc_, "tileheight", where, true);
        mapW_ = w * tw;
        mapH_ = h * th;
        auto layers = doc_.find("layers");
        if (layers == doc_.end() || !layers->is_array())
            contentFail(where, "a map needs a list \"layers\"", "layers");

        scope_ = &b_.plan().newScope(display_);
        auto root = std::make_unique<PlannedObject>();
        root->name = file_.stem().string();
        root->file = display_;
        where.objectName = root->name;
        applyClass(*root, className(doc_), doc_, nullptr, where);
        readLayers(*layers, *root);
        return {std::move(root), scope_};
    }

  private:
    static double number(const json& o, const char* key, const ContentError& where, bool required,
                         double otherwise = 0) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) contentFail(where, std::string("missing \"") + key + "\"", key);
            return otherwise;
        }
        if (!it->is_number()) contentFail(where, "expected a number, got " + codec::describeJson(*it), key);
        return it->get<double>();
    }
    static std::string text(const json& o, const char* key, const ContentError& where) {
        auto it = o.find(key);
        if (it == o.end() || it->is_null()) return {};
        if (!it->is_string()) contentFail(where, "expected a text, got " + codec::describeJson(*it), key);
        return it->get<std::string>();
    }
    static bool flag(const json& o, const char* key, const ContentError& where, bool otherwise) {
        auto it = o.find(key);
        if (it == o.end()) return otherwise;
        if (!it->is_boolean())
            contentFail(where, "expected true or false, got " + codec::describeJson(*it), key);
        return it->get<bool>();
    }
    // Tiled 1.9 saved an object's class as "class"; before and since, as "type". Maps and layers
    // use "type" for what they are and keep their class in "class".
    static std::string className(const json& o, bool isObject = false) {
        for (const char* key : {"class", isObject ? "type" : "class"})
            if (auto it = o.find(key); it != o.end() && it->is_string() && !it->get<std::string>().empty())
                return it->get<std::string>();
        return {};
    }

    Vec2 local(double x, double y) const { return TiledLoader::toWorld(x, y, mapW_, mapH_); }

    void readLayers(const json& layers, PlannedObject& parent) {
        for (const json& layer : layers)
            if (auto o = readLayer(layer)) parent.children.push_back(std::move(o));
    }

    std::unique_ptr<PlannedObject> readLayer(const json& layer) {
        ContentError where;
        where.file = display_;
        if (!layer.is_object()) contentFail(where, "a layer is a JSON object");
        const std::string type = text(layer, "type", where);
        where.objectName = text(layer, "name", where);
        if (type == "tilelayer" || type == "imagelayer") return nullptr;  // drawing guides, not objects
        if (type != "objectgroup" && type != "group")
            contentFail(where, "unknown layer type \"" + type + "\"", "type");

        auto o = std::make_unique<PlannedObject>();
        o->name = where.objectName.empty() ? std::string("Layer") : where.objectName;
        o->file = display_;
        o->position = {float(number(layer, "offsetx", where, false) / kPpu),
                       float(-number(layer, "offsety", where, false) / kPpu)};
        o->active = flag(layer, "visible", where, true);
        applyClass(*o, className(layer), layer, nullptr, where);
        const char* listKey = type == "group" ? "layers" : "objects";
        auto list = layer.find(listKey);
        if (list == layer.end()) return o;
        if (!list->is_array()) contentFail(where, std::string("\"") + listKey + "\" must be a list", listKey);
        if (type == "group") {
            readLayers(*list, *o);
        } else {
            for (const json& object : *list) o->children.push_back(readObject(object));
        }
        return o;
    }

    // A Tiled template instance holds only what differs from its template.
    json withTemplate(const json& object, const ContentError& where) {
        auto t = object.find("template");
        if (t == object.end()) return object;
        if (!t->is_string()) contentFail(where, "expected a template file name", "template");
        auto path = (file_.parent_path() / t->get<std::string>()).lexically_normal();
        if (path.extension() == ".tx")
            contentFail(where, "Tiled templates must be saved as JSON (.tj), not " + t->get<std::string>(),
                        "template");
        auto key = path.string();
        auto cached = tiledTemplates_.find(key);
        if (cached == tiledTemplates_.end()) {
            // Named in the map that refers to it, so the designer knows which level to fix.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(path, ec))
                contentFail(where,
                            "missing Tiled template \"" + t->get<std::string>() + "\" (no file " +
                                b_.paths().display(path) + ")",
                            "template");
            json doc = readJsonFile(path, b_.paths().display(path));
            if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
                contentFail({b_.paths().display(path), "", 0, "", ""},
                            "a Tiled template holds an \"object\"");
            cached = tiledTemplates_.emplace(key, doc["object"]).first;
        }
        json merged = cached->second;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == "template") continue;
            if (it.key() != "properties" || !merged.contains("properties") || !it->is_array()) {
                merged[it.key()] = *it;
                continue;
            }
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

    std::unique_ptr<PlannedObject> readObject(const json& raw) {
        ContentError where;
        where.file = display_;
        if (!raw.is_object()) contentFail(where, "a map object is a JSON object");
        auto idIt = raw.find("id");
        if (idIt == raw.end() || !idIt->is_number_integer() || idIt->get<std::int64_t>() <= 0)
            contentFail(where, "a map object needs its id (a whole number above 0)", "id");
        where.objectId = idIt->get<std::int64_t>();
        where.objectName =
            raw.contains("name") && raw["name"].is_string() ? raw["name"].get<std::string>() : "";
        const json object = withTemplate(raw, where);
        where.objectName =
            object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "";

        auto shape = std::make_unique<MapShape>();
        shape->tiledId = where.objectId;
        shape->className = className(object, true);
        const double x = number(object, "x", where, false), y = number(object, "y", where, false);
        const double w = number(object, "width", where, false), h = number(object, "height", where, false);
        const double rot = number(object, "rotation", where, false);
        const json* points = nullptr;
        if (flag(object, "point", where, false)) {
            shape->kind = MapShape::Kind::Point;
        } else if (flag(object, "ellipse", where, false)) {
            shape->kind = MapShape::Kind::Ellipse;
        } else if (auto p = object.find("polygon"); p != object.end()) {
            shape->kind = MapShape::Kind::Polygon;
            points = &*p;
        } else if (auto l = object.find("polyline"); l != object.end()) {
            shape->kind = MapShape::Kind::Polyline;
            points = &*l;
        } else if (object.contains("gid")) {
            shape->kind = MapShape::Kind::Tile;
        } else if (object.contains("text")) {
            shape->kind = MapShape::Kind::Text;
        }
        if (w < 0 || h < 0) contentFail(where, "a negative size", "width");
        if (points) {
            if (!points->is_array()) contentFail(where, "the points must be a list", kindName(shape->kind));
            for (const json& pt : *points) {
                if (!pt.is_object() || !pt.contains("x") || !pt.contains("y") || !pt["x"].is_number() ||
                    !pt["y"].is_number())
                    contentFail(where, "a point is {\"x\": X, \"y\": Y}", kindName(shape->kind));
                shape->points.push_back(
                    {float(pt["x"].get<double>() / kPpu), float(-pt["y"].get<double>() / kPpu)});
            }
        } else if (shape->kind != MapShape::Kind::Point) {
            shape->size = {float(w / kPpu), float(h / kPpu)};
        }

        // Rectangles, ellipses and texts turn about their top-left corner, tiles about their
        // bottom-left corner; the object sits at the centre either way.
        double ax = x, ay = y;
        if (!points && shape->kind != MapShape::Kind::Point) {
            const double r = rot * 3.14159265358979323846 / 180.0, c = std::cos(r), s = std::sin(r);
            const double dx = w / 2, dy = shape->kind == MapShape::Kind::Tile ? -h / 2 : h / 2;
            ax += dx * c - dy * s;
            ay += dx * s + dy * c;
        }

        auto o = std::make_unique<PlannedObject>();
        o->file = display_;
        o->id = where.objectId;
        o->name = !where.objectName.empty()   ? where.objectName
                  : !shape->className.empty() ? trim(shape->className)
                                              : kindName(shape->kind);
        where.objectName = o->name;
        o->position = local(ax, ay);
        o->rotation = float(-rot);
        o->active = flag(object, "visible", where, true);
        scope_->add(where.objectId, *o);

        PlannedComponent shapeComponent;
        MapShape* shapeData = shape.get();
        shapeComponent.instance = std::move(shape);
        o->components.push_back(std::move(shapeComponent));
        applyClass(*o, shapeData->className, object, shapeData, where);
        return o;
    }

    std::vector<Property> readProperties(const json& owner, const ContentError& where) {
        std::vector<Property> out;
        auto it = owner.find("properties");
        if (it == owner.end()) return out;
        if (it->is_object()) {  // very old maps: a plain name -> value object
            for (auto p = it->begin(); p != it->end(); ++p) {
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

    // The Tiled property as a value for a field of this kind, or a failure naming the property.
    json convert(const Property& p, const FieldType& type, const ContentError& where) {
        auto refuse = [&]() -> json {
            contentFail(
                where,
                "a Tiled " + p.type + " property does not fit this field, which holds " + type.describe(),
                p.name);
        };
        switch (type.kind) {
            case FieldKind::Int:
                return p.type == "int" ? p.value : refuse();
            case FieldKind::Float:
            case FieldKind::Double:
                return p.type == "int" || p.type == "float" ? p.value : refuse();
            case FieldKind::Bool:
                return p.type == "bool" ? p.value : refuse();
            case FieldKind::String:
                return p.type == "string" || p.type == "file" ? p.value : refuse();
            case FieldKind::Enum:
                if (p.type == "int")
                    contentFail(where, "save this enum as a string in Tiled's custom types", p.name);
                return p.type == "string" ? p.value : refuse();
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
                if (p.type == "string") return p.value;
                if (p.type == "file") return templatePath(p, where);
                return refuse();
            case FieldKind::Struct:
                // Members come as Tiled writes them; colours inside a class value keep Tiled's order.
                return p.type == "class" && p.value.is_object() ? p.value : refuse();
            case FieldKind::List:
                contentFail(
                    where,
                    "a list field takes one property per entry: " + p.name + "[0], " + p.name + "[1], ...",
                    p.name);
        }
        return refuse();
    }

    // A "file" property is relative to the map; templates are named relative to their folder.
    json templatePath(const Property& p, const ContentError& where) {
        if (!p.value.is_string()) contentFail(where, "expected a file name", p.name);
        if (p.value.get<std::string>().empty()) return nullptr;
        auto abs = std::filesystem::weakly_canonical(file_.parent_path() / p.value.get<std::string>());
        auto base = std::filesystem::weakly_canonical(b_.paths().templates());
        auto rel = abs.lexically_relative(base);
        if (rel.empty() || *rel.begin() == "..")
            contentFail(where, "the file " + p.value.get<std::string>() + " is not in the templates folder",
                        p.name);
        std::string s = rel.generic_string();
        if (s.ends_with(".json")) s.resize(s.size() - 5);
        return s;
    }

    void applyClass(PlannedObject& o, const std::string& cls, const json& owner, const MapShape* shape,
                    ContentError where) {
        // The class names the components, in order.
        std::size_t start = 0;
        while (start <= cls.size()) {
            std::size_t comma = cls.find(',', start);
            if (comma == std::string::npos) comma = cls.size();
            std::string name = trim(std::string_view(cls).substr(start, comma - start));
            start = comma + 1;
            if (name.empty()) continue;
            const ComponentType* t = b_.registry().find(name);
            if (!t)
                contentFail(where, "unknown component \"" + name + "\" in the class \"" + cls + "\"",
                            "class");
            o.components.push_back(b_.makeComponent(*t));
        }
        if (shape) applyShape(o, *shape, where);

        std::map<std::pair<std::size_t, const FieldInfo*>, std::map<std::int64_t, json>> lists;
        std::map<std::pair<std::size_t, const FieldInfo*>, std::string> listNames;
        for (const Property& p : readProperties(owner, where)) {
            std::string compName, fieldName = p.name;
            if (auto dot = p.name.find('.'); dot != std::string::npos) {
                compName = p.name.substr(0, dot);
                fieldName = p.name.substr(dot + 1);
            }
            std::int64_t index = -1;
            if (auto open = fieldName.find('['); open != std::string::npos) {
                if (fieldName.back() != ']' || open + 2 > fieldName.size() - 1)
                    contentFail(where, "a list entry is written NAME[N]", p.name);
                try {
                    std::size_t used = 0;
                    std::string digits = fieldName.substr(open + 1, fieldName.size() - open - 2);
                    index = std::stoll(digits, &used);
                    if (used != digits.size() || index < 0) throw std::invalid_argument("index");
                } catch (const std::exception&) {
                    contentFail(where, "a list entry is written NAME[N] with N from 0", p.name);
                }
                fieldName.resize(open);
            }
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
        for (auto& [key, entries] : lists) {
            json array = json::array();
            std::int64_t expect = 0;
            for (auto& [i, v] : entries) {
                if (i != expect)
                    contentFail(
                        where, "the list has no entry " + listNames[key] + "[" + std::to_string(expect) + "]",
                        listNames[key]);
                array.push_back(v);
                ++expect;
            }
            b_.setField(o.components[key.first], *key.second, array, *scope_, where);
        }
    }

    void applyReserved(PlannedObject& o, const Property& p, const ContentError& where) {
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

    const FieldInfo* findField(PlannedObject& o, const std::string& compName, const std::string& fieldName,
                               const std::string& propName, const ContentError& where, std::size_t& at) {
        const FieldInfo* found = nullptr;
        bool anyNamed = false;
        for (std::size_t i = 0; i < o.components.size(); ++i) {
            const ComponentType* t = o.components[i].type;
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
            contentFail(where, "the object has no component " + compName + " (add it to the class)",
                        propName);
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

    void applyShape(PlannedObject& o, const MapShape& shape, const ContentError& where) {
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

    ContentBuilder& b_;
    std::filesystem::path file_;
    std::string display_;
    json doc_;
    IdScope* scope_ = nullptr;
    double mapW_ = 0, mapH_ = 0;
    std::map<std::string, json> tiledTemplates_;
};

}  // namespace

TiledLoader::TiledLoader(const ComponentRegistry& registry, TemplateLibrary& templates)
    : registry_(registry), templates_(templates) {}

Vec2 TiledLoader::toWorld(double x, double y, double mapWidth, double mapHeight) {
    return {float((x - mapWidth / 2) / kPpu), float((mapHeight / 2 - y) / kPpu)};
}

ContentBuilder::PlannedInstance TiledLoader::plan(ContentBuilder& builder,
                                                  const std::filesystem::path& file) {
    return MapReader(builder, file).read();
}

LoadResult TiledLoader::load(World& world, const std::filesystem::path& file, GameObject* parent) {
    LoadResult result;
    try {
        ContentPlan plan;
        ContentBuilder builder(registry_, templates_, plan);
        plan.roots.push_back(TiledLoader::plan(builder, file).root);
        plan.resolve(registry_);
        result.roots = plan.materialise(world, parent);
    } catch (const ContentException& e) {
        result.error = e.error();
    } catch (const nlohmann::json::exception& e) {
        result.error = ContentError{templates_.paths().display(file), "", 0, "", e.what()};
    }
    return result;
}

LoadResult TiledLoader::loadLevel(World& world, std::string_view name, GameObject* parent) {
    std::string n(name);
    if (!isSafeContentPath(n)) {
        LoadResult r;
        r.error = ContentError{n, "", 0, "", "not a plain relative level name"};
        return r;
    }
    return load(world, templates_.paths().levels() / (n + ".tmj"), parent);
}

}  // namespace engine
