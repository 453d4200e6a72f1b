#pragma once
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"

namespace platform {

// Keeps what it is given in memory for tests; can refuse reminders to show the error path.
class FakeLocalNotifications : public LocalNotifications {
  public:
    // Every reminder accepted since the last cancelAll, in order.
    std::vector<Reminder> accepted;
    // Every schedule call, accepted or refused.
    int scheduleCalls = 0;
    int cancelCalls = 0;
    // The schedule calls (counted from 1) that are refused.
    std::vector<int> refuseCalls;
    // Refuse every call from now on.
    bool refuseAll = false;

    bool schedule(const Reminder& reminder, std::string& error) override;
    void cancelAll() override;
    std::vector<ScheduledReminder> scheduled() const override;
};

}  // namespace platform
