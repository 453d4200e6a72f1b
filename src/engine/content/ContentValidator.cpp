/*
 * Proves content by loading it: listed scenes, then templates, then levels go through the loaders
 * into the engine's world, one at a time. After each load afterLoad() counts the new objects, runs
 * the registered checks that apply to that kind, and clears the world for the next. run() stops at
 * the first fault and returns it in the report together with the counts so far. Whatever the world
 * held before is destroyed, and checks must be added before run() to take part.
 */
#include "engine/content/ContentValidator.h"

#include <algorithm>

#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/content/TiledLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Files with this extension under dir, sorted so runs report the same first fault.
std::vector<fs::path> filesUnder(const fs::path& dir, const std::string& extension, bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing folder counts as an empty one, so content without templates or levels still
    // passes.
    if (!fs::is_directory(dir, ec)) return out;
    if (recursive) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == extension) out.push_back(it->path());
    } else {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == extension) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void unloadAll(World& world) {
    for (GameObject* root : world.roots()) world.destroy(root);
    world.flushDestroyed();
}

}  // namespace

// Does not look at the error, so it only fits a report that has none.
std::string ContentValidator::Report::summary() const {
    return "content ok: " + std::to_string(scenes) + " scenes, " + std::to_string(templates) +
           " templates, " + std::to_string(levels) + " levels, " + std::to_string(objects) + " objects";
}

ContentValidator::ContentValidator(Engine& engine, const ComponentRegistry& registry, ContentPaths paths)
    : engine_(engine), registry_(registry), paths_(std::move(paths)) {}

// Adapts a check that returns plain text: the text becomes the message of an error with no object
// or field, and afterLoad() supplies the file.
void ContentValidator::addCheck(std::string name, Check check, unsigned scope) {
    addObjectCheck(
        std::move(name),
        [check = std::move(check)](Engine& e) -> std::optional<ContentError> {
            if (auto problem = check(e)) return ContentError{"", "", 0, "", *problem};
            return std::nullopt;
        },
        scope);
}

// Checks run in the order they were added, so an earlier one decides which fault is reported.
void ContentValidator::addObjectCheck(std::string name, ObjectCheck check, unsigned scope) {
    checks_.push_back({std::move(name), std::move(check), scope});
}

// `before` is the object count just ahead of the load, so survivors of earlier scenes are not
// counted again: 2 before and 7 now adds 5. Returns false once a check fails, with the error
// stored and the world emptied.
bool ContentValidator::afterLoad(Report& report, const std::string& file, Scope kind, std::size_t before) {
    World& world = engine_.world();
    report.objects += world.objectCount() - before;
    for (auto& entry : checks_) {
        // The scope is a bit mask, so one check can cover several kinds of content.
        if (!(entry.scope & kind)) continue;
        if (auto problem = entry.check(engine_)) {
            // The file is set here for every check, replacing any the check gave, and the message
            // gains the check's name in front.
            problem->file = file;
            problem->message = entry.name + ": " + problem->message;
            report.error = std::move(problem);
            unloadAll(world);
            return false;
        }
    }
    // Scenes replace each other as in play; everything else goes at once.
    if (kind == Scenes) {
        world.destroySceneObjects();
        world.flushDestroyed();
    } else {
        unloadAll(world);
    }
    return true;
}

ContentValidator::Report ContentValidator::run() {
    Report report;
    World& world = engine_.world();
    // Start from an empty world, or objects already there would be visible to the checks.
    unloadAll(world);
    TemplateLibrary templates(registry_, paths_);
    SceneLoader scenes(registry_, templates);
    TiledLoader levels(registry_, templates);

    // Scenes: the list and the files must agree.
    const auto sceneFiles = [&] {
        auto all = filesUnder(paths_.scenes(), ".json", false);
        // The build order list lives beside the scenes but is not one itself.
        std::erase_if(all, [](const fs::path& p) { return p.filename() == "scenes.json"; });
        return all;
    }();
    std::error_code ec;
    // With neither scene files nor a list the whole scene part is skipped; either one alone is
    // enough to enter it.
    if (!sceneFiles.empty() || fs::exists(paths_.scenes() / "scenes.json", ec)) {
        if (auto error = scenes.readSceneList()) {
            report.error = error;
            return report;
        }
        const std::string list = paths_.display(paths_.scenes() / "scenes.json");
        // Agreement is tested both ways before any scene is loaded: first each listed name needs a
        // file, then each file needs a place in the list, with Menu.json looked up as "Menu".
        for (const std::string& name : scenes.buildOrder())
            if (!fs::is_regular_file(paths_.scenes() / (name + ".json"), ec)) {
                report.error =
                    ContentError{list, "", 0, "scenes", "the listed scene \"" + name + "\" has no file"};
                return report;
            }
        for (const fs::path& file : sceneFiles)
            if (scenes.buildIndexOf(file.stem().string()) < 0) {
                report.error =
                    ContentError{paths_.display(file), "", 0, "", "the scene is not listed in " + list};
                return report;
            }
        // Follows the build order, not the sorted file order, because objects kept from one scene
        // are still present when the next is loaded.
        for (const std::string& name : scenes.buildOrder()) {
            auto prepared = scenes.prepare(name);
            if (!prepared.ok()) {
                report.error = prepared.error;
                // Earlier scenes may have left kept objects behind, so a failed prepare still has
                // to empty the world.
                unloadAll(world);
                return report;
            }
            // Must be read before instantiate(), which adds the scene's own objects.
            const std::size_t kept = world.objectCount();
            scenes.instantiate(world, prepared);
            ++report.scenes;
            if (!afterLoad(report, paths_.display(paths_.scenes() / (name + ".json")), Scenes, kept))
                return report;
        }
        // Removes what the scenes kept, so the parts below can pass 0 as the count before each
        // load.
        unloadAll(world);
    }

    for (const fs::path& file : filesUnder(paths_.templates(), ".json", true)) {
        std::string path = file.lexically_relative(paths_.templates()).generic_string();
        // Cuts the five characters of ".json", which filesUnder() guarantees: "pins/Pin.json"
        // becomes "pins/Pin", the form in which content names a template.
        path.resize(path.size() - 5);
        auto made = templates.instantiate(world, path);
        if (!made.ok()) {
            report.error = made.error;
            return report;
        }
        ++report.templates;
        if (!afterLoad(report, paths_.display(file), Templates, 0)) return report;
    }

    for (const fs::path& file : filesUnder(paths_.levels(), ".tmj", true)) {
        // Unlike a template, a level is handed over as its full file path, so nothing is cut from
        // it.
        auto made = levels.load(world, file);
        if (!made.ok()) {
            report.error = made.error;
            return report;
        }
        ++report.levels;
        if (!afterLoad(report, paths_.display(file), Levels, 0)) return report;
    }
    return report;
}

}  // namespace engine
