#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Analytics events: a name and text parameters.
class Analytics {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name, const Parameters& parameters) = 0;
};

}  // namespace platform
