/*
 * Shows the notification service's schedule as text, one line per reminder, with a count beside
 * it. onStart fills the texts, onUpdate fills them again at each interval, and the Back command
 * loads backScene. Each refresh reads the service and the saved completion flag anew, so only the
 * elapsed time is carried between refreshes.
 */
#include "services/PushController.h"

#include <ctime>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/LocalNotifications.h"
#include "services/ServicePlatforms.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

// Formats in UTC, whatever the device's time zone: 0 gives "1970-01-01 00:00 UTC". gmtime_r fills
// the local struct rather than a shared buffer, and returns null for a time it cannot represent,
// which gives "?".
std::string PushController::dueText(std::int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return "?";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

void PushController::onCreate() {
    if (auto* ui = engine::UiSystem::of(engine()))
        ui->commands().add(
            "PushController.Back",
            [this](const engine::CommandCall&) {
                auto* scenes = engine().system<engine::SceneManager>();
                if (!scenes) {
                    engine::logError("PushController: no scene manager to go back to ", backScene);
                    return;
                }
                scenes->loadScene(backScene);
            },
            lifetime());
}

void PushController::onStart() {
    refresh();
}

void PushController::onUpdate(float) {
    sinceRefresh_ += engine().clock().unscaledDeltaTime();
    if (sinceRefresh_ < refreshSeconds) return;
    // Starts again from zero instead of keeping the remainder, so one long frame causes one
    // refresh, not several.
    sinceRefresh_ = 0;
    refresh();
}

void PushController::refresh() {
    auto* service = ServicePlatforms::notifications();
    std::string lines;
    int count = 0;
    if (service) {
        for (const auto& s : service->scheduled()) {
            lines += (lines.empty() ? "" : "\n") + dueText(s.dueUnixSeconds) + " -" + s.reminder.message;
            ++count;
        }
    }
    // A missing service and an empty schedule both leave the count at 0, so the pointer is tested
    // first to tell them apart.
    if (!service)
        lines = "No notification service";
    else if (count == 0)
        lines = "No reminders scheduled";
    if (list) list->text = lines;
    if (summary) {
        const bool done = Prefs::get(SavedKeys::Stopnotification) == 1;
        summary->text = std::to_string(count) + (count == 1 ? " reminder" : " reminders") +
                        (done ? ", the series is complete" : "");
    }
}

}  // namespace game
