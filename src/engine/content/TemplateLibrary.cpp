/*
 * Turns template files into live objects and remembers what it read and checked. A path is cut
 * down to a key without ".json"; document() parses the file behind that key once, and both check()
 * and make() run it through a ContentBuilder into a fresh ContentPlan and resolve the plan.
 * check() stops there and stores the verdict, while make() goes on to create objects in the world.
 * TemplateRef's methods forward to a library and turn a failure into a log line and a null result.
 */
#include "engine/content/TemplateLibrary.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentPlan.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Makes "Fx/Spark" and "Fx/Spark.json" the same key, so one template cannot end up in the maps
// twice under two spellings.
std::string withoutExtension(std::string_view path) {
    std::string p(path);
    if (p.ends_with(".json")) p.resize(p.size() - 5);
    return p;
}
}  // namespace

TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, ContentPaths paths)
    : registry_(registry), paths_(std::move(paths)) {}

// Does no check on the path itself; exists() and document() test isSafeContentPath before they
// touch the disk.
std::filesystem::path TemplateLibrary::fileOf(std::string_view path) const {
    return paths_.templates() / (withoutExtension(path) + ".json");
}

bool TemplateLibrary::exists(std::string_view path) const {
    if (!isSafeContentPath(withoutExtension(path))) return false;
    // The error_code overload makes a file system error come back as false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(fileOf(path), ec);
}

const nlohmann::json& TemplateLibrary::document(std::string_view path) {
    std::string key = withoutExtension(path);
    if (auto it = documents_.find(key); it != documents_.end()) return *it->second;
    if (!isSafeContentPath(key)) {
        ContentError e;
        e.message = "\"" + key + "\" is not a plain relative template path";
        throw ContentException(e);
    }
    auto file = fileOf(key);
    // A failed read throws before the emplace, so nothing is stored and the next call reads the
    // file again. A returned reference holds until clear().
    auto doc = std::make_shared<const nlohmann::json>(readJsonFile(file, paths_.display(file)));
    return *documents_.emplace(key, std::move(doc)).first->second;
}

std::optional<ContentError> TemplateLibrary::check(std::string_view path) {
    std::string key = withoutExtension(path);
    // A std::map entry stays where it is when others are inserted, so this reference survives
    // checks of further templates begun during the build.
    Check& state = checks_[key];
    if (state.checking || state.good) return std::nullopt;
    if (state.error) return state.error;
    // Must be set before building: a template that leads back to itself then meets this flag and
    // gets nullopt instead of recursing without end.
    state.checking = true;
    try {
        ContentPlan plan;
        ContentBuilder builder(registry_, *this, plan);
        ContentError where;
        where.file = paths_.display(fileOf(key));
        plan.roots.push_back(builder.readTemplate(key, where).root);
        plan.resolve(registry_);
        state.good = true;
    } catch (const ContentException& e) {
        state.error = e.error();
    } catch (const nlohmann::json::exception& e) {
        state.error = ContentError{paths_.display(fileOf(key)), "", 0, "", e.what()};
    }
    state.checking = false;
    return state.error;
}

LoadResult TemplateLibrary::instantiate(World& world, std::string_view path, GameObject* parent) {
    return make(world, path, parent, nullptr);
}

LoadResult TemplateLibrary::instantiateAt(World& world, std::string_view path, Vec2 worldPosition,
                                          GameObject* parent) {
    return make(world, path, parent, &worldPosition);
}

LoadResult TemplateLibrary::make(World& world, std::string_view path, GameObject* parent,
                                 const Vec2* worldPosition) {
    LoadResult result;
    std::string key = withoutExtension(path);
    try {
        ContentPlan plan;
        ContentBuilder builder(registry_, *this, plan);
        ContentError where;
        where.file = paths_.display(fileOf(key));
        plan.roots.push_back(builder.readTemplate(key, where).root);
        // Planning and resolving come before materialise(), so an error in either leaves the world
        // untouched.
        plan.resolve(registry_);
        std::function<void(GameObject&)> place;
        // Captures the position by value, so the callback does not depend on the caller's pointer.
        if (worldPosition) place = [p = *worldPosition](GameObject& o) { o.transform().setPosition(p); };
        result.roots = plan.materialise(world, parent, place);
    } catch (const ContentException& e) {
        result.error = e.error();
    } catch (const nlohmann::json::exception& e) {
        result.error = ContentError{paths_.display(fileOf(key)), "", 0, "", e.what()};
    }
    return result;
}

// Drops verdicts together with documents, since a verdict describes the old text. References
// obtained from document() dangle afterwards.
void TemplateLibrary::clear() {
    documents_.clear();
    checks_.clear();
}

GameObject* TemplateRef::instantiate(World& world, GameObject* parent) const {
    // An empty reference or one without a library gives null silently; only a failed load is
    // logged.
    if (empty() || !library_) return nullptr;
    LoadResult r = library_->instantiate(world, path_, parent);
    if (!r.ok()) logError("cannot copy template \"", path_, "\": ", r.error->text());
    return r.root();
}

GameObject* TemplateRef::instantiateAt(World& world, Vec2 worldPosition, GameObject* parent) const {
    if (empty() || !library_) return nullptr;
    LoadResult r = library_->instantiateAt(world, path_, worldPosition, parent);
    if (!r.ok()) logError("cannot copy template \"", path_, "\": ", r.error->text());
    return r.root();
}

}  // namespace engine
