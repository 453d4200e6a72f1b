/*
 * Registers the chest page's three button commands with the UI system when the component is
 * created. Each command looks up the handler only when it is called, and logs an error if there is
 * none.
 */
#include "economy/ChestCommands.h"

#include <string>

#include "economy/ChestHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace game {

void ChestCommands::onCreate() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    // The stored command copies name and run, as it outlives this call; the lambdas below capture
    // nothing, so they convert to plain function pointers.
    auto add = [&](const char* name, void (*run)(ChestHandler&, const engine::CommandCall&)) {
        ui->commands().add(
            std::string(kCommandPrefix) + name,
            [this, name, run](const engine::CommandCall& call) {
                if (ChestHandler* h = handler.get())
                    run(*h, call);
                else
                    engine::logError(kCommandPrefix, name, ": no chest page");
            },
            lifetime());
    };
    add("OpenChest", [](ChestHandler& h, const engine::CommandCall& call) {
        h.OpenChest(call.target ? call.target : call.source);
    });
    add("WatchVideoToGetKeys", [](ChestHandler& h, const engine::CommandCall&) { h.WatchVideoToGetKeys(); });
    add("ShowLC", [](ChestHandler& h, const engine::CommandCall&) { h.ShowLC(); });
}

}  // namespace game
