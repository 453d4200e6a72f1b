/*
 * Reminders pass a refusal check into the accepted list; scheduled() turns that list into due
 * times on demand.
 */
#include "platform/FakeLocalNotifications.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool FakeLocalNotifications::schedule(const Reminder& reminder, std::string& error) {
    ++scheduleCalls;
    // The counter is already raised, so refuseCalls {1} refuses the first call; cancelAll does not
    // restart the numbering.
    if (refuseAll || std::find(refuseCalls.begin(), refuseCalls.end(), scheduleCalls) != refuseCalls.end()) {
        error = "refused by the fake service";
        return false;
    }
    accepted.push_back(reminder);
    return true;
}

void FakeLocalNotifications::cancelAll() {
    ++cancelCalls;
    accepted.clear();
}

std::vector<ScheduledReminder> FakeLocalNotifications::scheduled() const {
    // Due times counted from a launch at 0.
    std::vector<ScheduledReminder> out;
    // Rounded to whole seconds: 1.5 hours gives 5400.
    for (const auto& r : accepted) out.push_back({r, std::llround(r.delayHours * 3600.0)});
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.dueUnixSeconds < b.dueUnixSeconds; });
    return out;
}

}  // namespace platform
