#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Schedules the series of come-back reminders with the platform's local-notification service
// (ServicePlatforms::notifications()) when it is created: reminder n says text n after delay n
// hours. The position reached is saved ("Notificationtimerindex") and moves only when the service
// took a reminder; once every text is scheduled "Stopnotification" is 1 and later creations leave
// the series alone.
class ReminderSeries : public engine::Component {
  public:
    std::string content;
    std::vector<std::string> AllNotificationTexts;
    std::vector<int> AllTimervalueinhrs{3, 24, 48, 72, 120, 168, 360, 528, 720};
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;
    static ReminderSeries* instance() { return instance_; }

    void CancelAll();
    // Hands the reminder in `content` / `Timervalueinhrs` to the service.
    void SendCustom();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline ReminderSeries* instance_ = nullptr;
};

}  // namespace game
