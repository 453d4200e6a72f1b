/*
 * Turns a scene name, build index or file path into a checked plan, and later turns that plan into
 * objects. Loads by index go through the name route, which looks the name up in the scene list and
 * then reads the scene's file; a direct file load skips the list. Failures travel in the returned
 * Prepared, not as exceptions, and the World is touched only when a plan is instantiated. The list
 * and its error are cached together, so every listed load sees the same outcome until the list is
 * read again.
 */
#include "engine/content/SceneLoader.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TemplateLibrary.h"

namespace engine {

SceneLoader::SceneLoader(const ComponentRegistry& registry, TemplateLibrary& templates)
    : registry_(registry), templates_(templates) {}

// The flag is set before reading, so a broken list is not read again on each load: its error is
// kept and returned until this is called again. The old order is cleared first, which leaves it
// empty after a failure.
std::optional<ContentError> SceneLoader::readSceneList() {
    listRead_ = true;
    listError_.reset();
    buildOrder_.clear();
    const auto& paths = templates_.paths();
    const auto file = paths.scenes() / "scenes.json";
    const std::string shown = paths.display(file);
    try {
        nlohmann::json doc = readJsonFile(file, shown);
        ContentError where;
        where.file = shown;
        if (!doc.is_object()) contentFail(where, "the scene list is {\"scenes\": [NAME, ...]}");
        checkKeys(doc, {"scenes"}, where, "the scene list");
        auto list = doc.find("scenes");
        if (list == doc.end() || !list->is_array())
            contentFail(where, "the scene list needs a list \"scenes\"", "scenes");
        std::vector<std::string> names;
        for (const auto& n : *list) {
            // The type test must come first, because get<std::string>() on a non-string throws the
            // JSON library's own exception, which the handler below does not catch.
            if (!n.is_string() || !isSafeContentPath(n.get<std::string>()))
                contentFail(where, "a scene name is a plain file name, got " + codec::describeJson(n),
                            "scenes");
            const std::string& name = n.get_ref<const std::string&>();
            // A repeated name would have two build indices, while a lookup by name can only give
            // the first.
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                // Appended rather than "\"" + name: GCC 12 at -O3 sees a false overlap in the
                // insert at the front (-Wrestrict).
                std::string message(1, '"');
                message += name;
                message += "\" is listed twice";
                contentFail(where, message, "scenes");
            }
            names.push_back(name);
        }
        // Published only after every entry has passed, so a bad entry late in the list never
        // leaves a partial order.
        buildOrder_ = std::move(names);
    } catch (const ContentException& e) {
        listError_ = e.error();
    }
    return listError_;
}

const std::vector<std::string>& SceneLoader::buildOrder() {
    if (!listRead_) readSceneList();
    return buildOrder_;
}

// Gives -1 for an unlisted name, and for any name when the list failed to load. With Launch and
// Loading listed in that order, Loading gives 1.
int SceneLoader::buildIndexOf(std::string_view name) {
    const auto& order = buildOrder();
    auto it = std::find(order.begin(), order.end(), name);
    return it == order.end() ? -1 : int(it - order.begin());
}

// Copies the cached list error into the caller's result, so a broken list is reported as itself
// rather than as an unknown scene.
bool SceneLoader::ensureList(Prepared& failure) {
    if (!listRead_) readSceneList();
    if (listError_) {
        failure.error = listError_;
        return false;
    }
    return true;
}

SceneLoader::Prepared SceneLoader::prepare(std::string_view name) {
    Prepared p;
    p.name = std::string(name);
    if (!ensureList(p)) return p;
    p.buildIndex = buildIndexOf(name);
    if (p.buildIndex < 0) {
        p.error = ContentError{templates_.paths().display(templates_.paths().scenes() / "scenes.json"), "", 0,
                               "scenes", "the scene \"" + p.name + "\" is not in the scene list"};
        return p;
    }
    Prepared read = prepareFile(templates_.paths().scenes() / (p.name + ".json"), p.name);
    // prepareFile knows nothing of the list and leaves the index at -1, so it is filled in here,
    // even when the file had an error.
    read.buildIndex = p.buildIndex;
    return read;
}

SceneLoader::Prepared SceneLoader::prepare(int buildIndex) {
    Prepared p;
    if (!ensureList(p)) return p;
    // With two scenes listed, 0 and 1 pass and 2 is refused.
    if (buildIndex < 0 || buildIndex >= int(buildOrder_.size())) {
        p.error = ContentError{templates_.paths().display(templates_.paths().scenes() / "scenes.json"), "", 0,
                               "scenes",
                               "no scene with build index " + std::to_string(buildIndex) + " (the list has " +
                                   std::to_string(buildOrder_.size()) + ")"};
        return p;
    }
    // The name is passed as a view into buildOrder_. It stays valid because the list has already
    // been read, so the call does not rebuild it.
    return prepare(buildOrder_[std::size_t(buildIndex)]);
}

// An empty name falls back to the file's stem: Launch.json becomes "Launch".
SceneLoader::Prepared SceneLoader::prepareFile(const std::filesystem::path& file, std::string name) {
    Prepared p;
    p.name = name.empty() ? file.stem().string() : std::move(name);
    const std::string shown = templates_.paths().display(file);
    try {
        auto plan = std::make_unique<ContentPlan>();
        ContentBuilder builder(registry_, templates_, *plan);
        builder.readScene(readJsonFile(file, shown), shown);
        plan->resolve(registry_);
        // Handed over only once reading and resolving have both succeeded, so a result with an
        // error never carries a plan.
        p.plan = std::move(plan);
    } catch (const ContentException& e) {
        p.error = e.error();
    } catch (const nlohmann::json::exception& e) {
        p.error = ContentError{shown, "", 0, "", e.what()};
    }
    return p;
}

// The plan is moved out first, so a second call with the same scene, or one whose preparation
// failed, makes nothing. The name and build index stay readable afterwards.
std::vector<GameObject*> SceneLoader::instantiate(World& world, Prepared& scene) {
    if (!scene.plan) return {};
    auto plan = std::move(scene.plan);
    return plan->materialise(world, nullptr);
}

}  // namespace engine
