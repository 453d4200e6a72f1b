#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Every log line written while it lives (and nothing on stderr meanwhile). Look for a line through
// its name in engine/core/LogText.h, platform/LogText.h or state/LogText.h, not a copy of its text.
struct LogLines {
    std::vector<std::string> lines;

    LogLines() {
        engine::Log::setStderr(false);
        engine::Log::setSink(&LogLines::sink, this);
    }
    ~LogLines() {
        engine::Log::setSink(nullptr, nullptr);
        engine::Log::setStderr(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool has(std::string_view line) const { return count(line) > 0; }
    int count(std::string_view line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
    bool contains(std::string_view part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    static void sink(engine::LogLevel, std::string_view text, void* user) {
        static_cast<LogLines*>(user)->lines.emplace_back(text);
    }
};

}  // namespace testing_support
