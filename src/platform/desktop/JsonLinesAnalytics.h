#pragma once
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Analytics.h"

namespace platform {

// Appends each event as one JSON object per line to a file (the data folder's "analytics.jsonl"):
//   {"time":"2026-12-23T01:15:25Z","event":"level_start","parameters":{"level":"3","mode":"normal"}}
// Parameters become an object; when a key repeats, the last value wins. Text that is not UTF-8 is
// written with replacement characters. Each line is flushed at once so a crash loses nothing. A
// file past maxBytes is moved to "analytics.jsonl.1" (replacing an older one) and started afresh.
// An unwritable file drops events with one log line, never an error for the game.
class JsonLinesAnalytics : public Analytics {
  public:
    using TimeSource = std::function<std::string()>;

    explicit JsonLinesAnalytics(std::filesystem::path file, std::size_t maxBytes = 4u << 20,
                                TimeSource now = {});
    void logEvent(const std::string& name, const Parameters& parameters) override;

    const std::filesystem::path& file() const { return file_; }
    // Events that could not be written.
    int dropped() const { return dropped_; }

    // The current UTC time as "YYYY-MM-DDThh:mm:ssZ".
    static std::string utcNow();

  private:
    bool ensureOpen();

    std::filesystem::path file_;
    std::size_t maxBytes_;
    TimeSource now_;
    std::ofstream out_;
    std::size_t size_ = 0;
    int dropped_ = 0;
    bool warned_ = false;
};

}  // namespace platform
