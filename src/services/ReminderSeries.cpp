#include "services/ReminderSeries.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/LocalNotifications.h"
#include "services/ServicePlatforms.h"
#include "services/ServiceSettings.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr int kLargestId = 2147483647;
}

void ReminderSeries::onCreate() {
    instance_ = this;
    if (Prefs::get(SavedKeys::Stopnotification) == 1) return;
    if (!ServicePlatforms::notifications()) {
        engine::logWarning("no notification service: the reminders are not scheduled");
        return;
    }
    const int texts = int(AllNotificationTexts.size());
    const int delays = int(AllTimervalueinhrs.size());
    const int start = Prefs::get(SavedKeys::Notificationtimerindex);
    if (texts > 0 && (start < 0 || start >= std::min(texts, delays))) {
        // More texts than delays: the series never completes, yet nothing is left to schedule.
        // Cancelling now would take back what an earlier launch scheduled, for good.
        engine::logInfo("reminders: nothing left to schedule (position ", start, ")");
        return;
    }
    CancelAll();
    if (AllNotificationTexts.empty()) return;
    for (int pass = 0; pass < texts; ++pass) {
        const int n = Prefs::get(SavedKeys::Notificationtimerindex);
        if (n < 0 || n >= texts || n >= delays) continue;
        Notificationindexvalue = n;
        Timervalueinhrs = AllTimervalueinhrs[std::size_t(n)];
        content = AllNotificationTexts[std::size_t(n)];
        SendCustom();
    }
}

void ReminderSeries::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void ReminderSeries::CancelAll() {
    engine::logInfo(LogText::remindersCancelled);
    if (auto* service = ServicePlatforms::notifications())
        service->cancelAll();
    else
        engine::logWarning("no notification service: nothing to cancel");
}

void ReminderSeries::SendCustom() {
    platform::Reminder reminder;
    reminder.id = engine().random().range(0, kLargestId);
    reminder.delayHours = Timervalueinhrs;
    reminder.title = ServiceSettings::get().productName;
    reminder.message = " " + content;
    engine::logInfo(LogText::reminderSent);
    auto* service = ServicePlatforms::notifications();
    std::string error = "no notification service";
    if (!service || !service->schedule(reminder, error)) {
        engine::logError(LogText::reminderFailed);
        engine::logInfo("notification service: ", error);
        return;
    }
    const int next = Prefs::get(SavedKeys::Notificationtimerindex) + 1;
    Prefs::set(SavedKeys::Notificationtimerindex, next);
    if (next == int(AllNotificationTexts.size())) Prefs::set(SavedKeys::Stopnotification, 1);
}

}  // namespace game
