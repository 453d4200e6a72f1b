#pragma once
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace platform {

// Records the events, for tests.
class FakeAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        Parameters parameters;
    };

    void logEvent(const std::string& name, const Parameters& parameters) override;

    const std::vector<Event>& events() const { return events_; }
    int count(const std::string& name) const;
    // The value of `key` in the latest event called `name`; empty when there is none.
    std::string parameter(const std::string& name, const std::string& key) const;
    void clear() { events_.clear(); }

  private:
    std::vector<Event> events_;
};

}  // namespace platform
