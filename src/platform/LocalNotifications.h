#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace platform {

// One local notification as the game hands it to the phone's notification service.
struct Reminder {
    int id = 0;
    double delayHours = 0;
    std::string title;
    std::string message;
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string smallIcon = "heart";
    engine::Color smallIconColor{0, 0.5f, 0, 1};
    std::string ticker = "Ticker";
    std::string largeIcon = "app_icon";
};

struct ScheduledReminder {
    Reminder reminder;
    std::int64_t dueUnixSeconds = 0;
};

// The phone's local-notification service.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;

    // False with `error` set when the service refused it.
    virtual bool schedule(const Reminder& reminder, std::string& error) = 0;
    // Every notification this game has scheduled.
    virtual void cancelAll() = 0;

    // What is scheduled, soonest first, where the service can tell (desktop); phones answer nothing.
    virtual std::vector<ScheduledReminder> scheduled() const { return {}; }
    // Reminders whose time came, taken off the schedule, for a service that cannot post them
    // outside the game (desktop: the game shows them while it runs). Phones post them themselves.
    virtual std::vector<ScheduledReminder> takeDue() { return {}; }
};

}  // namespace platform
