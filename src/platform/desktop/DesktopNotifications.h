#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/LocalNotifications.h"
#include "platform/desktop/JsonDataFile.h"

namespace platform {

// Local notifications on the desktop: the schedule is kept in DATA/reminders.json with each
// reminder's due time (seconds since 1970, UTC); a reminder that falls due while the game runs
// is handed to the game by takeDue() to show as a toast. A desktop has no notification tray
// the game can post to when it is closed, so reminders that fell due before this client was made
// are dropped by takeDue() instead.
//
//   {"reminders": [{"id": 7, "due": 1766462400, "title": "Pinfish", "message": " Come back!",
//                   "sound": true, "vibrate": true, "lights": true, "smallIcon": "heart",
//                   "smallIconColor": [0, 0.5, 0, 1], "ticker": "Ticker", "largeIcon": "app_icon"}]}
class DesktopNotifications : public LocalNotifications {
  public:
    using Now = std::function<std::int64_t()>;

    // `now` gives the current time in seconds since 1970; the system clock when empty.
    explicit DesktopNotifications(std::filesystem::path dataFolder, Now now = {});

    bool schedule(const Reminder& reminder, std::string& error) override;
    void cancelAll() override;
    std::vector<ScheduledReminder> scheduled() const override;
    std::vector<ScheduledReminder> takeDue() override;

    // Why the stored schedule was not used, empty when it was read (or absent).
    const std::string& loadError() const { return loadError_; }

  private:
    void load();
    bool save(std::string& error) const;

    JsonDataFile file_;
    Now now_;
    std::int64_t started_ = 0;
    std::vector<ScheduledReminder> reminders_;
    std::string loadError_;
};

}  // namespace platform
