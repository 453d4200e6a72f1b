/*
 * Reads a Tiled map into a tree of planned objects and, for load, creates them in a world.
 * MapReader does the reading: read checks the map's header and builds the root, readLayers and
 * readLayer recurse through groups, and readObject places each map object and gives it its shape.
 * Each of these hands its class and properties to the shared ClassApplier, and map objects are
 * registered by id in one IdScope. Problems are thrown as ContentException, which load turns into
 * the error of its result. Creation starts only after the whole plan is read and resolved, so a
 * refused map leaves the world untouched.
 */
#include "engine/content/TiledLoader.h"

#include <cmath>
#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/JsonFile.h"
#include "engine/content/MapShape.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledClass.h"
#include "engine/content/TiledGeometry.h"
#include "engine/content/TiledTemplates.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr float kPpu = TiledLoader::kPixelsPerUnit;

// Supplies the name of an object that has neither a name nor a class, and the key in some point
// errors.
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

// Reads one map, once: the document, map size, scope and class applier are members filled by read
// and used by the methods below it.
class MapReader {
  public:
    // display_ is built from the member file_, which is declared before it and so already holds
    // the moved path.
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
        // The map size in pixels, kept because local needs it to put the origin at the map's
        // centre. It must be set before any object is read.
        mapW_ = w * tw;
        mapH_ = h * th;
        auto layers = doc_.find("layers");
        if (layers == doc_.end() || !layers->is_array())
            contentFail(where, "a map needs a list \"layers\"", "layers");

        scope_ = &b_.plan().newScope(display_);
        // Created here and not in the constructor, because it needs the scope that the plan has
        // just handed out.
        classes_.emplace(b_, *scope_, file_);
        auto root = std::make_unique<PlannedObject>();
        root->name = file_.stem().string();
        root->file = display_;
        where.objectName = root->name;
        classes_->applyClass(*root, className(doc_), doc_, nullptr, where);
        readLayers(*layers, *root, 1);
        return {std::move(root), scope_};
    }

  private:
    // Returns `otherwise` for an absent key unless it is required; a key that is present must hold
    // a number. The range check comes here, so values are refused before they reach the casts to
    // float: 1e300 is a valid double but would not fit.
    static double number(const json& o, const char* key, const ContentError& where, bool required,
                         double otherwise = 0) {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) contentFail(where, std::string("missing \"") + key + "\"", key);
            return otherwise;
        }
        if (!it->is_number()) contentFail(where, "expected a number, got " + codec::describeJson(*it), key);
        const double value = it->get<double>();
        if (auto problem = tiled::floatProblem(value)) contentFail(where, *problem, key);
        return value;
    }
    // An absent key and an explicit null both give an empty text; any other kind of value is
    // refused.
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
        // For maps and layers both entries are "class", so a layer type such as "objectgroup" is
        // never taken for a component name. For objects "class" wins over "type", and an empty or
        // non-text value falls through to the next key.
        for (const char* key : {"class", isObject ? "type" : "class"})
            if (auto it = o.find(key); it != o.end() && it->is_string() && !it->get<std::string>().empty())
                return it->get<std::string>();
        return {};
    }

    // For positions in the map, which are shifted to its centre. Layer offsets and polygon corners
    // are relative, so they are only scaled and have y flipped.
    Vec2 local(double x, double y) const { return TiledLoader::toWorld(x, y, mapW_, mapH_); }

    // `depth` counts the map's own layers as 1.
    void readLayers(const json& layers, PlannedObject& parent, int depth) {
        for (const json& layer : layers)
            if (auto o = readLayer(layer, depth)) parent.children.push_back(std::move(o));
    }

    // Returns null for a layer that makes no object, which readLayers then leaves out.
    std::unique_ptr<PlannedObject> readLayer(const json& layer, int depth) {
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
        // An offset of 96 right and 48 down becomes (1, -0.5). The map's centre is not subtracted
        // here, since the layer's objects already have that shift.
        o->position = {float(number(layer, "offsetx", where, false) / kPpu),
                       float(-number(layer, "offsety", where, false) / kPpu)};
        o->active = flag(layer, "visible", where, true);
        classes_->applyClass(*o, className(layer), layer, nullptr, where);
        const char* listKey = type == "group" ? "layers" : "objects";
        auto list = layer.find(listKey);
        // A layer without a list still becomes an object, with its class applied and no children.
        if (list == layer.end()) return o;
        if (!list->is_array()) contentFail(where, std::string("\"") + listKey + "\" must be a list", listKey);
        if (type == "group") {
            // Checked before going in: each level of nesting is a level of recursion.
            if (depth >= ContentLimits::kLayerDepth && !list->empty())
                contentFail(where,
                            "the group's layers would be nested " + std::to_string(depth + 1) +
                                " deep, above the limit of " + std::to_string(ContentLimits::kLayerDepth),
                            listKey);
            readLayers(*list, *o, depth + 1);
        } else {
            for (const json& object : *list) o->children.push_back(readObject(object));
        }
        return o;
    }

    // Builds the planned object in order: id, template merge, shape, centre, registration, then
    // class and properties. The MapShape comes first in the components, ahead of those the class
    // names.
    std::unique_ptr<PlannedObject> readObject(const json& raw) {
        ContentError where;
        where.file = display_;
        if (!raw.is_object()) contentFail(where, "a map object is a JSON object");
        auto idIt = raw.find("id");
        // The id is taken from the raw object, before the merge, because it identifies this
        // instance in the scope and in errors.
        if (idIt == raw.end() || !idIt->is_number_integer() || idIt->get<std::int64_t>() <= 0)
            contentFail(where, "a map object needs its id (a whole number above 0)", "id");
        where.objectId = idIt->get<std::int64_t>();
        where.objectName =
            raw.contains("name") && raw["name"].is_string() ? raw["name"].get<std::string>() : "";
        // From here on the merged object is read, so a template can supply the name, class, size
        // or shape. The name is read again for the same reason.
        const json object = templates_.withTemplate(raw, where);
        where.objectName =
            object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "";

        auto shape = std::make_unique<MapShape>();
        shape->tiledId = where.objectId;
        shape->className = className(object, true);
        const double x = number(object, "x", where, false), y = number(object, "y", where, false);
        const double w = number(object, "width", where, false), h = number(object, "height", where, false);
        const double rot = number(object, "rotation", where, false);
        const json* points = nullptr;
        // The first mark found decides the kind. An ellipse flag that is present but false does
        // not count, and an object without any mark keeps the kind a new MapShape has.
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
        // Polygons and polylines take their extent from their points, so their width and height
        // are not stored; a point has no size either.
        if (points) {
            readPoints(*points, *shape, where);
        } else if (shape->kind != MapShape::Kind::Point) {
            shape->size = {float(w / kPpu), float(h / kPpu)};
        }

        // Rectangles, ellipses and texts turn about their top-left corner, tiles about their
        // bottom-left corner; the object sits at the centre either way.
        double ax = x, ay = y;
        // Turns the offset from the anchor to the centre by the object's rotation, in pixels with
        // y down. A 40 by 20 rectangle at (100, 100) turned by 90 has dx 20 and dy 10, so its
        // centre is (90, 120). A tile there has dy -10, which gives (110, 120).
        if (!points && shape->kind != MapShape::Kind::Point) {
            const double r = rot * 3.14159265358979323846 / 180.0, c = std::cos(r), s = std::sin(r);
            const double dx = w / 2, dy = shape->kind == MapShape::Kind::Tile ? -h / 2 : h / 2;
            ax += dx * c - dy * s;
            ay += dx * s + dy * c;
        }

        auto o = std::make_unique<PlannedObject>();
        o->file = display_;
        o->id = where.objectId;
        // The class is the second choice, and it can be a list such as "A, B", which then is the
        // whole name.
        o->name = !where.objectName.empty()   ? where.objectName
                  : !shape->className.empty() ? tiled::trim(shape->className)
                                              : kindName(shape->kind);
        where.objectName = o->name;
        o->position = local(ax, ay);
        // Tiled counts degrees clockwise, so the sign changes along with the direction of y.
        o->rotation = float(-rot);
        o->active = flag(object, "visible", where, true);
        // The planned object lives on the heap, so its address stays the same when the pointer is
        // moved into the layer's children.
        scope_->add(where.objectId, *o);

        PlannedComponent shapeComponent;
        // The raw pointer is taken before the move because the component owns the shape from then
        // on. The shape itself does not move, so the pointer stays valid while applyClass adds
        // components.
        MapShape* shapeData = shape.get();
        shapeComponent.instance = std::move(shape);
        o->components.push_back(std::move(shapeComponent));
        classes_->applyClass(*o, shapeData->className, object, shapeData, where);
        return o;
    }

    // Converts corners to world units relative to the object's position, with y flipped: (96, 48)
    // becomes (1, -0.5).
    void readPoints(const json& points, MapShape& shape, const ContentError& where) const {
        const bool polygon = shape.kind == MapShape::Kind::Polygon;
        const char* key = polygon ? "polygon" : "polyline";
        if (!points.is_array()) contentFail(where, "the points must be a list", kindName(shape.kind));
        // The count is checked before the loop, so an oversized list is refused before its corners
        // are converted and tested for crossings.
        if (points.size() > ContentLimits::kCornersPerPolygon)
            contentFail(where,
                        "the shape has " + std::to_string(points.size()) + " corners, above the limit of " +
                            std::to_string(ContentLimits::kCornersPerPolygon),
                        key);
        for (const json& pt : points) {
            if (!pt.is_object() || !pt.contains("x") || !pt.contains("y") || !pt["x"].is_number() ||
                !pt["y"].is_number())
                contentFail(where, "a point is {\"x\": X, \"y\": Y}", kindName(shape.kind));
            const double x = pt["x"].get<double>(), y = pt["y"].get<double>();
            for (double v : {x, y})
                if (auto problem = tiled::floatProblem(v)) contentFail(where, *problem, key);
            shape.points.push_back({float(x / kPpu), float(-y / kPpu)});
        }
        // Tested after conversion, since polygonProblem measures area in square world units.
        // Polylines skip it, as an open line may cross itself or have no area.
        if (polygon)
            if (auto problem = tiled::polygonProblem(shape.points)) contentFail(where, *problem, key);
    }

    ContentBuilder& b_;
    std::filesystem::path file_;
    std::string display_;
    json doc_;
    IdScope* scope_ = nullptr;
    double mapW_ = 0, mapH_ = 0;
    tiled::ObjectTemplates templates_{file_, b_.paths()};
    // Empty until read has a scope to give it.
    std::optional<tiled::ClassApplier> classes_;
};

}  // namespace

TiledLoader::TiledLoader(const ComponentRegistry& registry, TemplateLibrary& templates)
    : registry_(registry), templates_(templates) {}

// On a 1080 by 1920 map the pixel (540, 960) becomes (0, 0) and the top-left corner (0, 0) becomes
// (-5.625, 10).
Vec2 TiledLoader::toWorld(double x, double y, double mapWidth, double mapHeight) {
    return {float((x - mapWidth / 2) / kPpu), float((mapHeight / 2 - y) / kPpu)};
}

ContentBuilder::PlannedInstance TiledLoader::plan(ContentBuilder& builder,
                                                  const std::filesystem::path& file) {
    return MapReader(builder, file).read();
}

// Nothing touches the world before materialise, the last step. Resolving waits until the map is
// read because a property may refer to an object that comes later in the file.
LoadResult TiledLoader::load(World& world, const std::filesystem::path& file, GameObject* parent) {
    LoadResult result;
    try {
        ContentPlan plan;
        ContentBuilder builder(registry_, templates_, plan);
        // The local variable `plan` hides the static method of that name, so the call needs its
        // class name.
        plan.roots.push_back(TiledLoader::plan(builder, file).root);
        plan.resolve(registry_);
        result.roots = plan.materialise(world, parent);
    } catch (const ContentException& e) {
        // Content errors already carry the file and object. A JSON library exception knows
        // neither, so the handler after this one adds the file itself.
        result.error = e.error();
    } catch (const nlohmann::json::exception& e) {
        result.error = ContentError{templates_.paths().display(file), "", 0, "", e.what()};
    }
    return result;
}

LoadResult TiledLoader::loadLevel(World& world, std::string_view name, GameObject* parent) {
    std::string n(name);
    // The name is checked before it is joined to the levels folder, and a refusal comes back as an
    // ordinary error result. It is given without the extension, so "a/b" loads a/b.tmj.
    if (!isSafeContentPath(n)) {
        LoadResult r;
        r.error = ContentError{n, "", 0, "", "not a plain relative level name"};
        return r;
    }
    return load(world, templates_.paths().levels() / (n + ".tmj"), parent);
}

}  // namespace engine
