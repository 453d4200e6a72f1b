#pragma once
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// What an error-level line is: a fault, or a line the game's design writes at error level to trace
// play ("pull Pin", "starsCollected 3"). The writer marks the second kind "[error:design]", so a
// reader tells them apart while the text stays as written.
enum class LogKind { Fault, Design };

// The game's diagnostic lines. Goes to stderr and, once a data folder is known, to a rotating file
// there (pinfish.log, rolled to pinfish.log.1 when it grows past the size limit).
class Log {
  public:
    static void write(LogLevel level, std::string_view text, LogKind kind = LogKind::Fault);

    static void setLevel(LogLevel level);
    static LogLevel level();
    // Only faults: error lines that are not the design's, nothing below error.
    static void setFaultsOnly(bool on);
    static bool faultsOnly();
    // Opens DIR/pinfish.log for appending; an unwritable folder keeps logging to stderr only.
    static bool openFile(const std::filesystem::path& dir, std::size_t maxBytes = 1 << 20);
    static void closeFile();
    static void setStderr(bool on);

    // Test hook: every line also goes here (level, text). Pass nullptr to remove.
    using Sink = void (*)(LogLevel, std::string_view, void* user);
    static void setSink(Sink sink, void* user);

    static bool parseLevel(std::string_view name, LogLevel& out);
};

namespace detail {
template <class... Args>
std::string concat(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
}  // namespace detail

template <class... Args>
void logInfo(Args&&... args) {
    if (Log::level() <= LogLevel::Info && !Log::faultsOnly())
        Log::write(LogLevel::Info, detail::concat(std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(Args&&... args) {
    if (Log::level() <= LogLevel::Warning && !Log::faultsOnly())
        Log::write(LogLevel::Warning, detail::concat(std::forward<Args>(args)...));
}
template <class... Args>
void logError(Args&&... args) {
    if (Log::level() <= LogLevel::Error)
        Log::write(LogLevel::Error, detail::concat(std::forward<Args>(args)...));
}
// A line the game's design writes at error level to trace play; not a fault.
template <class... Args>
void logDesign(Args&&... args) {
    if (Log::level() <= LogLevel::Error && !Log::faultsOnly())
        Log::write(LogLevel::Error, detail::concat(std::forward<Args>(args)...), LogKind::Design);
}
template <class... Args>
void logDebug(Args&&... args) {
    if (Log::level() <= LogLevel::Debug && !Log::faultsOnly())
        Log::write(LogLevel::Debug, detail::concat(std::forward<Args>(args)...));
}

}  // namespace engine
