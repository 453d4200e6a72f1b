// Loads every scene, template and level of the content folder in a headless engine, then reads
// every settings file with the game's own readers, and stops at the first fault:
//   pinfish-validate [--assets DIR]
// Prints the fault (file, object or field) and exits 1, or prints one summary line and exits 0.
// After each scene (loaded in build order, so kept objects carry over as in play) every button's
// and animator's command must name a registered command; after each level, the level must have its
// goal and its pins their targets.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "Runtime.h"
#include "SettingsFiles.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiSystem.h"
#include "levelplay/LevelContentChecks.h"

namespace {

int usage() {
    std::cerr << "usage: pinfish-validate [--assets DIR]\n"
                 "Loads DIR/scenes, DIR/templates and DIR/levels (default: the bundled assets).\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::ContentPaths paths = engine::ContentPaths::bundled();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            paths.root = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "pinfish-validate: unexpected argument '" << arg << "'\n";
            return usage();
        }
    }

    // Components log their own faults while they are made; the fault report is ours. The lines the
    // game's design writes while a level is made are not faults, and a passing run prints none.
    engine::Log::setLevel(engine::LogLevel::Error);
    engine::Log::setFaultsOnly(true);
    try {
        // The game as it runs, without a display or a sound device: every component registered and
        // every system a component may look for when it is created.
        app::RuntimeOptions options;
        options.openAudioDevice = false;
        app::Runtime runtime(options);
        engine::Engine& engine = runtime.engine();
        engine::ComponentRegistry& registry = runtime.registry();
        engine::ContentValidator validator(engine, registry, paths);
        validator.addCheck(
            "button commands",
            [](engine::Engine& e) -> std::optional<std::string> {
                auto unknown = engine::UiSystem::of(e)->commands().validateBindings(e.world());
                if (unknown.empty()) return std::nullopt;
                const auto& first = unknown.front();
                return first.command.empty()
                           ? first.object + " binds a command without a name"
                           : first.object + " binds \"" + first.command + "\", which no component registers";
            },
            engine::ContentValidator::Scenes);
        validator.addObjectCheck(
            "level rules", [](engine::Engine& e) { return game::levelContentProblem(e.world()); },
            engine::ContentValidator::Levels);
        auto report = validator.run();
        if (!report.ok()) {
            std::cerr << "pinfish-validate: " << report.error->text() << "\n";
            return 1;
        }
        if (auto fault = app::settingsFault(paths)) {
            std::cerr << "pinfish-validate: " << *fault << "\n";
            return 1;
        }
        std::cout << report.summary() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pinfish-validate: " << e.what() << "\n";
        return 1;
    }
}
