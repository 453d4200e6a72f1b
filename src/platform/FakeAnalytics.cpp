/*
 * Keeps logged events in call order so tests can count them and look up their parameters.
 */
#include "platform/FakeAnalytics.h"

#include <algorithm>

namespace platform {

void FakeAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    events_.push_back({name, parameters});
}

int FakeAnalytics::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(events_.begin(), events_.end(), [&](const Event& e) { return e.name == name; }));
}

// Searches from the newest event back and stops at the first name match, so a key missing there is
// not looked for in older events.
std::string FakeAnalytics::parameter(const std::string& name, const std::string& key) const {
    for (auto e = events_.rbegin(); e != events_.rend(); ++e) {
        if (e->name != name) continue;
        for (const auto& [k, v] : e->parameters)
            if (k == key) return v;
        return {};
    }
    return {};
}

}  // namespace platform
