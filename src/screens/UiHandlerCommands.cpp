// The button commands of the screen controller: each name (as the pages' bindings write it) bound
// to the part of the controller that does it.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiSystem.h"
#include "screens/LevelSelectionHandler.h"
#include "screens/UiHandler.h"

namespace game {

namespace {

// "ShowPage(4)" switches to page 4, "ShowPage(4,0.5)" after half a second; false when the
// argument is neither.
bool readPageAndDelay(const engine::CommandCall& call, int& index, float& delay) {
    const std::string_view arg = call.argument;
    const auto comma = arg.find(',');
    engine::CommandCall indexPart = call;
    indexPart.argument = arg.substr(0, comma);
    const auto page = indexPart.argInt();
    if (!page) {
        engine::logError("ShowPage: \"", arg, "\" is not a page index");
        return false;
    }
    index = *page;
    delay = 0;
    if (comma == std::string_view::npos) return true;
    engine::CommandCall delayPart = call;
    delayPart.argument = arg.substr(comma + 1);
    const auto d = delayPart.argFloat();
    if (!d || *d < 0) {
        engine::logError("ShowPage: \"", arg, "\" has no usable delay");
        return false;
    }
    delay = *d;
    return true;
}

// Adds commands that go away with their owner.
struct CommandBinder {
    engine::CommandRegistry& commands;
    const engine::Lifetime& owner;

    void plain(const char* name, std::function<void()> op) {
        commands.add(
            name, [op = std::move(op)](const engine::CommandCall&) { op(); }, owner);
    }
    void withArgument(const char* name, std::function<void(const engine::CommandCall&)> op) {
        commands.add(name, std::move(op), owner);
    }
};

void bindFlowCommands(CommandBinder& bind, LevelFlow& flow) {
    bind.plain("NextLevel", [&flow] { flow.NextLevel(); });
    bind.plain("SkipLevel", [&flow] { flow.SkipLevel(); });
    bind.plain("SkipLevelOld", [&flow] { flow.SkipLevelOld(); });
    bind.plain("OnlyRetry", [&flow] { flow.OnlyRetry(); });
    bind.plain("Retry", [&flow] { flow.Retry(); });
    bind.plain("GoMenu", [&flow] { flow.GoMenu(); });
    bind.plain("ExitGame", [&flow] { flow.ExitGame(); });
    bind.plain("OpenLevelMap", [&flow] { flow.OpenLevelMap(); });
    bind.plain("ShowMenu", [&flow] { flow.ShowMenu(); });
    bind.plain("PauseGame", [&flow] { flow.PauseGame(); });
    bind.plain("ResumeGame", [&flow] { flow.ResumeGame(); });
    bind.plain("CloseStore", [&flow] { flow.CloseStore(); });
    bind.plain("HideHelp", [&flow] { flow.HideHelp(); });
    // "OpenStore(2)": the store, returning to page 2 when it closes.
    bind.withArgument("OpenStore", [&flow](const engine::CommandCall& call) {
        const auto page = call.argInt();
        if (!page) {
            engine::logError("OpenStore: \"", call.argument, "\" is not a page index");
            return;
        }
        flow.OpenStore(*page);
    });
    // "OpenLink(com.example.app)": that app's store page.
    bind.withArgument(
        "OpenLink", [&flow](const engine::CommandCall& call) { flow.OpenLink(std::string(call.argument)); });
}

// The level map's buttons, "PlayLevel(7)" and "AdClick(0)". The map is made only when its page
// first shows, so its commands live with the controller. Without a number the newest level
// reached plays.
void bindLevelMapCommands(CommandBinder& bind) {
    bind.withArgument("PlayLevel", [](const engine::CommandCall& call) {
        int level = 0;
        if (!call.argument.empty()) {
            const auto n = call.argInt();
            if (!n || *n < 1) {
                engine::logError("PlayLevel: \"", call.argument, "\" is not a level number");
                return;
            }
            level = *n;
        }
        if (LevelSelectionHandler::instance()) LevelSelectionHandler::instance()->PlayLevel(level);
    });
    bind.withArgument("AdClick", [](const engine::CommandCall& call) {
        const auto index = call.argInt();
        if (!index) {
            engine::logError("AdClick: \"", call.argument, "\" is not a link index");
            return;
        }
        if (LevelSelectionHandler::instance()) LevelSelectionHandler::instance()->AdClick(*index);
    });
}

}  // namespace

void UiHandler::registerCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    CommandBinder bind{ui->commands(), lifetime()};

    bind.withArgument("ShowPage", [this](const engine::CommandCall& call) {
        int index = 0;
        float delay = 0;
        if (readPageAndDelay(call, index, delay)) pageSwitch.show(index, delay);
    });

    // The in-level display and the fish pages.
    bind.plain("SoundOn", [this] { display.SoundOn(); });
    bind.plain("SoundOff", [this] { display.SoundOff(); });
    bind.withArgument("ShowScoreIngame", [this](const engine::CommandCall& call) {
        display.ShowScoreIngame(std::string(call.argument));
    });
    bind.plain("ShowFishSelection", [this] { fishPages.ShowFishSelection(); });
    bind.plain("ShowFishSelectionFromFishUnlock", [this] { fishPages.ShowFishSelectionFromFishUnlock(); });
    bind.plain("CloseFishSelection", [this] { fishPages.CloseFishSelection(); });

    // A lost level. "ShowFail" and "ShowFail(text)": the text is not used.
    bind.plain("ShowFail", [this] { fail.Fail(); });
    bind.plain("VideoContinue", [this] { fail.VideoContinue(); });
    bind.plain("ContinueGame", [this] { fail.ContinueGame(); });
    bind.plain("cancelTimer", [this] { fail.cancelTimer(); });

    bindFlowCommands(bind, flow);
    bindLevelMapCommands(bind);

    // Bound by pages that have nothing to do.
    bind.plain("StartGame", [] {});
    bind.plain("CheckBack", [] {});
}

}  // namespace game
