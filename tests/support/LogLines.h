#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Every log line written while it lives (and nothing on stderr meanwhile), with its level.
struct LogLines {
    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;  // one for each line

    LogLines() {
        engine::Log::setStderr(false);
        engine::Log::setSink(&LogLines::sink, this);
    }
    ~LogLines() {
        engine::Log::setSink(nullptr, nullptr);
        engine::Log::setStderr(true);
    }
    // The log holds this object's address, so a copy would receive no lines yet its destructor
    // would end the capture.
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
    // A line of that level holds the part.
    bool has(engine::LogLevel level, std::string_view part) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (levels[i] == level && lines[i].find(part) != std::string::npos) return true;
        return false;
    }
    int count(engine::LogLevel level) const {
        int n = 0;
        for (auto l : levels) n += l == level;
        return n;
    }
    // Every line, one a line, for a failure message.
    std::string all() const {
        std::string out;
        for (auto& l : lines) out += l + "\n";
        return out;
    }
    void clear() {
        lines.clear();
        levels.clear();
    }

  private:
    static void sink(engine::LogLevel level, std::string_view text, void* user) {
        auto* self = static_cast<LogLines*>(user);
        self->lines.emplace_back(text);
        self->levels.push_back(level);
    }
};

}  // namespace testing_support
