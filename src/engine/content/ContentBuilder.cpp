/*
 * Turns scene, template and level entries into a plan of objects, without making the real ones.
 * readObject() is the centre: it starts from a blank object or an expanded instance, lays the
 * entry's header over it, adds components and children, and applies overrides last. Field values
 * are decoded at once but stored as setters to run later, and object references become requests in
 * the plan, tied to the id scope of the file that wrote them. Bad content ends the read with a
 * ContentException that carries the file, object and field.
 */
#include "engine/content/ContentBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledLoader.h"

namespace engine {

using nlohmann::json;

// An empty `field` keeps the one already in `where`, so a caller that has named the place need not
// repeat it.
void contentFail(ContentError where, std::string message, std::string field) {
    if (!field.empty()) where.field = std::move(field);
    where.message = std::move(message);
    throw ContentException(std::move(where));
}

namespace {

// JSON has no comments, so keys that start with two slashes serve as notes; checkKeys() and
// readFields() both pass over them.
bool isComment(std::string_view key) {
    return key.starts_with("//");
}

// The loader's side of reading one field: references go into the plan, template paths are
// checked in the library.
class PlanFieldReader : public FieldReader {
  public:
    // Holds references only, so the scope and `where` must outlive the reader. setField() makes
    // one for each field it decodes.
    PlanFieldReader(ContentBuilder& builder, const IdScope& scope, const ContentError& where)
        : builder_(builder), scope_(scope), where_(where) {}

    // The number returned identifies the request in the plan. The id is not looked up here, so a
    // field may point to an object that comes later in the file.
    int requestObject(std::int64_t id) override {
        return builder_.plan().addRequest(scope_, id, std::nullopt, where_);
    }
    int requestComponent(std::int64_t id, const ComponentMatch& match) override {
        return builder_.plan().addRequest(scope_, id, match, where_);
    }
    TemplateRef templateRef(const std::string& path) override {
        TemplateLibrary& lib = builder_.templates();
        // The shape of the path is tested before the library is asked about it, so a malformed
        // path never reaches the file lookup.
        if (!isSafeContentPath(path))
            throw FieldValueError{"\"" + path + "\" is not a plain relative template path", ""};
        if (!lib.exists(path))
            throw FieldValueError{
                "missing template \"" + path + "\" (no file " + lib.paths().display(lib.fileOf(path)) + ")",
                ""};
        // The template is checked while the field is read, so a broken one is reported at the
        // field that names it rather than when it is first used.
        if (auto error = lib.check(path))
            throw FieldValueError{"template \"" + path + "\" does not load: " + error->text(), ""};
        return TemplateRef(path, &lib);
    }

  private:
    ContentBuilder& builder_;
    const IdScope& scope_;
    const ContentError& where_;
};

// Returns 0 when the entry has no id, which is why 0 itself is refused as a written id.
std::int64_t readEntryId(const json& entry, const ContentError& where) {
    auto it = entry.find("id");
    if (it == entry.end()) return 0;
    // The parser keeps non-negative numbers as unsigned and negative ones as signed, so each kind
    // is read as its own type: 0 and -3 are both refused, and 1.5 fails the integer test.
    if (!it->is_number_integer() ||
        (it->is_number_unsigned() ? it->get<std::uint64_t>() == 0 : it->get<std::int64_t>() <= 0))
        contentFail(where, "an object id is a whole number above 0, got " + codec::describeJson(*it), "id");
    // A value above INT64_MAX would turn negative in the signed type that ids use.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX))
        contentFail(where, "the id is too large", "id");
    return it->get<std::int64_t>();
}

}  // namespace

// Refuses the first unknown key, so a misspelt "postion" is an error and not a silently ignored
// setting. The message lists the keys that are allowed.
void checkKeys(const json& object, std::initializer_list<std::string_view> allowed, const ContentError& where,
               std::string_view what) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (isComment(key)) continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            contentFail(
                where, "unknown key \"" + key + "\" in " + std::string(what) + " (known: " + list + ")", key);
        }
    }
}

ContentBuilder::ContentBuilder(const ComponentRegistry& registry, TemplateLibrary& templates,
                               ContentPlan& plan)
    : registry_(registry), templates_(templates), plan_(plan) {}

const ContentPaths& ContentBuilder::paths() const {
    return templates_.paths();
}

void ContentBuilder::readScene(const json& doc, const std::string& file) {
    ContentError where;
    where.file = file;
    if (!doc.is_object()) contentFail(where, "a scene file holds one JSON object, {\"objects\": [...]}");
    checkKeys(doc, {"objects"}, where, "a scene");
    auto it = doc.find("objects");
    if (it == doc.end()) contentFail(where, "a scene needs a list \"objects\"", "objects");
    if (!it->is_array())
        contentFail(where, "\"objects\" must be a list, got " + codec::describeJson(*it), "objects");
    // One scope serves the whole scene, so entries can refer to each other by id across different
    // roots.
    IdScope& scope = plan_.newScope(file);
    for (const json& entry : *it) plan_.roots.push_back(readObject(entry, scope, 1));
}

// `depth` is 1 for a root and grows by one per level of children. The order of the steps matters:
// later ones change or extend what earlier ones put on the object.
std::unique_ptr<PlannedObject> ContentBuilder::readObject(const json& entry, IdScope& scope, int depth) {
    const bool isRoot = depth == 1;
    ContentError where;
    where.file = scope.file();
    if (!entry.is_object())
        contentFail(where, "an object entry is a JSON object, got " + codec::describeJson(entry));
    // Identity first, so that every later message names the object.
    if (auto n = entry.find("name"); n != entry.end() && n->is_string())
        where.objectName = n->get<std::string>();
    where.objectId = readEntryId(entry, where);
    checkKeys(entry,
              {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "keepAcrossScenes",
               "components", "children", "template", "level", "overrides"},
              where, "an object");

    const bool isTemplate = entry.contains("template"), isLevel = entry.contains("level");
    if (isTemplate && isLevel) contentFail(where, "an entry is a template or a level, not both", "level");
    std::unique_ptr<PlannedObject> object;
    IdScope* inner = nullptr;
    if (isTemplate || isLevel) {
        const char* key = isTemplate ? "template" : "level";
        const json& path = entry[key];
        if (!path.is_string())
            contentFail(where, std::string("expected a path, got ") + codec::describeJson(path), key);
        // A failure inside the instance's path is reported at this entry, under the key that named
        // it.
        ContentError at = where;
        at.field = key;
        PlannedInstance inst =
            isTemplate ? readTemplate(path.get<std::string>(), at) : readLevel(path.get<std::string>(), at);
        // The root moves into this object, while its scope is kept by pointer so that overrides
        // can still find objects by the ids of the instance's own file.
        object = std::move(inst.root);
        inner = inst.scope;
    } else {
        if (entry.contains("overrides"))
            contentFail(where, "\"overrides\" changes a template or level instance; this entry is neither",
                        "overrides");
        object = std::make_unique<PlannedObject>();
        object->name = "Object";
    }
    // The instance's root now belongs to the file that places it. Its id becomes this entry's, or
    // 0 when the entry has none, whatever id the template gave it.
    object->file = scope.file();
    object->id = where.objectId;

    // Keys the entry leaves out keep what is there: the defaults of a new object, or the values of
    // the template or level.
    readHeader(*object, entry, where);
    where.objectName = object->name;
    // Tested on the merged result, not on the entry alone: a template root may set the flag, since
    // it is read at depth 1, but placing that template as a child is refused unless the entry sets
    // the flag to false.
    if (!isRoot && object->keepAcrossScenes)
        contentFail(where, "only root objects can be kept across scenes", "keepAcrossScenes");
    // Added to the scope of the placing file, so references there reach the finished root of an
    // instance by the entry's id.
    if (where.objectId) scope.add(where.objectId, *object);

    // On an instance these are added to the components it already has; changing an existing one is
    // the work of "overrides".
    if (auto it = entry.find("components"); it != entry.end()) readComponents(*object, *it, scope, where);
    if (auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array())
            contentFail(where, "\"children\" must be a list, got " + codec::describeJson(*it), "children");
        // Checked before going in: each level of nesting is a level of recursion.
        if (depth >= ContentLimits::kObjectDepth && !it->empty())
            contentFail(where,
                        "the children would be nested " + std::to_string(depth + 1) +
                            " deep, above the limit of " + std::to_string(ContentLimits::kObjectDepth),
                        "children");
        for (const json& child : *it) object->children.push_back(readObject(child, scope, depth + 1));
    }
    // Applied last, so overrides see the object with this entry's own components and children.
    // `inner` cannot be null here, because an entry that is neither template nor level was refused
    // above for having this key.
    if (auto it = entry.find("overrides"); it != entry.end())
        readOverrides(*object, *inner, *it, scope, where);
    return object;
}

// Serves both object entries and overrides. A key that is absent leaves its member untouched,
// which lets a template's values show through.
void ContentBuilder::readHeader(PlannedObject& o, const json& e, const ContentError& where) {
    // The Vec2 codec asks for a reader, but header values hold no references, so these stubs only
    // satisfy the interface.
    struct NoRefs : FieldReader {
        int requestObject(std::int64_t) override { return 0; }
        int requestComponent(std::int64_t, const ComponentMatch&) override { return 0; }
        TemplateRef templateRef(const std::string&) override { return {}; }
    } plain;
    // The codecs throw FieldValueError, which knows nothing of the file or object; this wrapper
    // adds both, with the key as the field.
    auto read = [&](const char* key, auto apply) {
        auto it = e.find(key);
        if (it == e.end()) return;
        try {
            apply(*it);
        } catch (const FieldValueError& err) {
            contentFail(where, err.message, key);
        }
    };
    read("name", [&](const json& v) {
        o.name = codec::readString(v);
        if (o.name.empty()) throw FieldValueError{"a name cannot be empty", ""};
    });
    read("tag", [&](const json& v) {
        o.tag = codec::readString(v);
        if (o.tag.empty()) throw FieldValueError{"a tag cannot be empty (leave it out for \"Untagged\")", ""};
    });
    read("layer", [&](const json& v) { o.layer = int(codec::readInteger(v, 0, 31)); });
    read("active", [&](const json& v) { o.active = codec::readBool(v); });
    read("position", [&](const json& v) { o.position = Codec<Vec2>::read(v, plain); });
    read("rotation", [&](const json& v) { o.rotation = codec::readFloat(v); });
    read("scale", [&](const json& v) { o.scale = Codec<Vec2>::read(v, plain); });
    read("keepAcrossScenes", [&](const json& v) { o.keepAcrossScenes = codec::readBool(v); });
}

PlannedComponent ContentBuilder::makeComponent(const ComponentType& type) {
    PlannedComponent c;
    c.type = &type;
    c.instance = type.create();
    // A factory that returns null is a programming mistake and not bad content, hence logic_error
    // instead of a ContentException.
    if (!c.instance) throw std::logic_error("the factory of component " + type.name() + " made nothing");
    return c;
}

// Each entry appends a new component. Nothing here looks for an earlier one of the same type, so
// two entries of one type give two components.
void ContentBuilder::readComponents(PlannedObject& object, const json& list, const IdScope& scope,
                                    const ContentError& where) {
    if (!list.is_array())
        contentFail(where, "\"components\" must be a list, got " + codec::describeJson(list), "components");
    for (const json& entry : list) {
        if (!entry.is_object())
            contentFail(
                where,
                "a component entry is {\"type\": NAME, \"fields\": {...}}, got " + codec::describeJson(entry),
                "components");
        checkKeys(entry, {"type", "enabled", "fields"}, where, "a component");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            contentFail(where, "a component entry needs \"type\", the component's name", "components");
        const ComponentType* t = registry_.find(type->get<std::string>());
        if (!t)
            contentFail(where, "unknown component \"" + type->get<std::string>() + "\"",
                        type->get<std::string>());
        PlannedComponent c = makeComponent(*t);
        if (auto en = entry.find("enabled"); en != entry.end()) {
            if (!en->is_boolean())
                contentFail(where, "expected true or false, got " + codec::describeJson(*en),
                            t->name() + ".enabled");
            c.enabled = en->get<bool>();
        }
        if (auto fields = entry.find("fields"); fields != entry.end()) readFields(c, *fields, scope, where);
        // Added only once its fields have been read, so the object does not hold a half-read
        // component.
        object.components.push_back(std::move(c));
    }
}

void ContentBuilder::readFields(PlannedComponent& c, const json& fields, const IdScope& scope,
                                const ContentError& where) {
    const ComponentType& t = *c.type;
    if (!fields.is_object())
        contentFail(where, "\"fields\" must be an object of field names, got " + codec::describeJson(fields),
                    t.name());
    // Every name is checked before the first value is decoded, so a misspelt field is reported
    // ahead of a bad value in another one.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!isComment(it.key()) && !t.field(it.key()))
            contentFail(where, "unknown field: " + t.name() + " has no field \"" + it.key() + "\"",
                        t.name() + "." + it.key());
    // In declaration order, so setters run in the order the class lists them.
    for (const FieldInfo& f : t.fields())
        if (auto it = fields.find(f.name()); it != fields.end()) setField(c, f, *it, scope, where);
}

// `where` is taken by value because the field name is written into it. That must happen before the
// reader is made, since its requests record this place.
void ContentBuilder::setField(PlannedComponent& c, const FieldInfo& f, const json& value,
                              const IdScope& scope, ContentError where) {
    where.field = (c.type ? c.type->name() + "." : std::string()) + f.name();
    PlanFieldReader reader(*this, scope, where);
    try {
        // Decoding happens now and setting later, in the order of this list. When a template gives
        // a field 2 and an override gives it 5, both setters are queued and the second one wins.
        c.sets.push_back(f.decode(value, reader));
    } catch (const FieldValueError& e) {
        where.field += e.where;
        where.message = e.message;
        throw ContentException(std::move(where));
    }
}

// Two scopes are in play: "target" ids are looked up in `inner`, the instance's file, while new
// ids and references inside changed fields belong to `outer`, the file that wrote the override.
void ContentBuilder::readOverrides(PlannedObject& root, IdScope& inner, const json& list, IdScope& outer,
                                   const ContentError& where) {
    if (!list.is_array())
        contentFail(where, "\"overrides\" must be a list, got " + codec::describeJson(list), "overrides");
    for (const json& o : list) {
        if (!o.is_object())
            contentFail(where, "an override is a JSON object, got " + codec::describeJson(o), "overrides");
        checkKeys(o,
                  {"path", "target", "id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                   "components"},
                  where, "an override");
        PlannedObject* target = nullptr;
        // When an override has both keys, "target" decides and "path" is not read.
        if (auto t = o.find("target"); t != o.end()) {
            if (!t->is_number_integer())
                contentFail(where, "\"target\" is an object id inside the instance", "overrides.target");
            target = inner.find(t->get<std::int64_t>());
            if (!target)
                contentFail(where, "no object with id " + t->dump() + " in " + inner.file(),
                            "overrides.target");
        } else if (auto p = o.find("path"); p != o.end()) {
            if (!p->is_string())
                contentFail(where, "\"path\" is a path of child names, like \"Arm/Hand\"", "overrides.path");
            target = root.findPath(p->get<std::string>());
            if (!target)
                contentFail(where, "no child at path \"" + p->get<std::string>() + "\" in the instance",
                            "overrides.path");
        } else {
            contentFail(where, "an override names its object by \"path\" (child names) or \"target\" (id)",
                        "overrides");
        }
        ContentError at = where;
        // Built before the header is applied, so messages use the name the object had in the
        // instance: "Crane/Hand" for a child, plain "Crane" for the root.
        at.objectName = where.objectName + (target == &root ? "" : "/" + target->name);
        if (o.contains("id")) {
            std::int64_t id = readEntryId(o, at);
            // Gives an object inside the instance an id in the placing file, so that entries there
            // can refer to it.
            outer.add(id, *target);
        }
        if (target != &root && o.contains("keepAcrossScenes"))
            contentFail(at, "only root objects can be kept across scenes", "keepAcrossScenes");
        readHeader(*target, o, at);
        if (auto c = o.find("components"); c != o.end()) patchComponents(*target, *c, outer, at);
    }
}

// Changes components that exist and never adds one. `scope` is the outer file's, so an id in a
// changed field means an object of the file that holds the override.
void ContentBuilder::patchComponents(PlannedObject& object, const json& list, const IdScope& scope,
                                     const ContentError& where) {
    if (!list.is_array()) contentFail(where, "\"components\" must be a list", "components");
    for (const json& entry : list) {
        if (!entry.is_object())
            contentFail(where, "a component change is {\"type\": NAME, \"fields\": {...}}", "components");
        checkKeys(entry, {"type", "enabled", "fields"}, where, "a component change");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            contentFail(where, "a component change needs \"type\"", "components");
        const ComponentType* t = registry_.find(type->get<std::string>());
        if (!t)
            contentFail(where, "unknown component \"" + type->get<std::string>() + "\"",
                        type->get<std::string>());
        PlannedComponent* c = object.findComponent(*t);
        if (!c) contentFail(where, "the object has no " + t->name() + " to change", t->name());
        if (auto en = entry.find("enabled"); en != entry.end()) {
            if (!en->is_boolean()) contentFail(where, "expected true or false", t->name() + ".enabled");
            c->enabled = en->get<bool>();
        }
        // The new setters go behind those from the instance's file. Fields not named here keep the
        // values set there.
        if (auto fields = entry.find("fields"); fields != entry.end()) readFields(*c, *fields, scope, where);
    }
}

// Guards against endless recursion: expanding_ is the stack of instances being read. If A holds B
// and B holds A, the stack is A, B when A comes up again, and that entry is refused. Using a
// template twice side by side is fine, as the first use has been popped.
ContentBuilder::PlannedInstance ContentBuilder::expand(const std::string& key, const ContentError& where,
                                                       const std::function<PlannedInstance()>& read) {
    if (std::find(expanding_.begin(), expanding_.end(), key) != expanding_.end())
        contentFail(where, key + " contains itself");
    expanding_.push_back(key);
    // The destructor pops the key on an exception as well, so a failed read leaves the stack as it
    // was before.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{expanding_};
    return read();
}

ContentBuilder::PlannedInstance ContentBuilder::readTemplate(std::string_view path,
                                                             const ContentError& where) {
    std::string p(path);
    if (!isSafeContentPath(p)) contentFail(where, "\"" + p + "\" is not a plain relative template path");
    if (!templates_.exists(p))
        contentFail(where,
                    "missing template \"" + p + "\" (no file " + paths().display(templates_.fileOf(p)) + ")");
    // The kind is part of the key, so a template and a level with the same name do not count as
    // one containing the other.
    return expand("template \"" + p + "\"", where, [&] {
        const json& doc = templates_.document(p);
        // Every use of a template gets a scope of its own, so placing it twice does not make its
        // ids collide.
        IdScope& inner = plan_.newScope(paths().display(templates_.fileOf(p)));
        PlannedInstance inst;
        // Read at depth 1, which makes the template's top object a root while its own file is
        // read; the placing entry tests it again at its real depth.
        inst.root = readObject(doc, inner, 1);
        inst.scope = &inner;
        return inst;
    });
}

ContentBuilder::PlannedInstance ContentBuilder::readLevel(std::string_view name, const ContentError& where) {
    std::string n(name);
    // The extension is optional: "cave" and "cave.tmj" give the same file and the same key for the
    // containment test.
    if (n.ends_with(".tmj")) n.resize(n.size() - 4);
    if (!isSafeContentPath(n)) contentFail(where, "\"" + n + "\" is not a plain relative level name");
    auto file = paths().levels() / (n + ".tmj");
    std::error_code ec;
    // With an error_code a file system error counts as a missing level instead of throwing a
    // different kind of exception.
    if (!std::filesystem::is_regular_file(file, ec))
        contentFail(where, "missing level \"" + n + "\" (no file " + paths().display(file) + ")");
    // The level loader gets this same builder, so the key stays on the stack while it plans the
    // file.
    return expand("level \"" + n + "\"", where, [&] { return TiledLoader::plan(*this, file); });
}

}  // namespace engine
