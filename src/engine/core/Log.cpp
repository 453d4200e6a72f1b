/*
 * Filters diagnostic lines and writes those that pass to stderr, a log file and an optional sink.
 * The settings and the open file sit in one shared LogState, whose mutex write holds from the
 * filter to the sink, so one line is finished before the next begins. openFile and write keep a
 * byte count of the file and call rotate once it passes the limit.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    // Atomic because setFaultsOnly and faultsOnly use it without taking the mutex.
    std::atomic<bool> faultsOnly = false;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::size_t maxBytes = 1 << 20;
    std::size_t written = 0;
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level, LogKind kind) {
    if (level == LogLevel::Error && kind == LogKind::Design) return "error:design";
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

// The caller must hold the mutex. The rename replaces an earlier ".1", so one old file is kept at
// most. If reopening fails, file stays null and write skips it.
void rotate(LogState& s) {
    if (!s.file) return;
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path.string() + ".1", ec);
    s.file = std::fopen(s.path.c_str(), "a");
    s.written = 0;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text, LogKind kind) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // With the level at Off (4), even an Error line (3) is dropped here.
    if (level < s.level) return;
    if (s.faultsOnly && (level < LogLevel::Error || kind == LogKind::Design)) return;
    if (s.toStderr)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level, kind), int(text.size()), text.data());
    if (s.file) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        int n = std::fprintf(s.file, "%s [%s] %.*s\n", stamp, levelName(level, kind), int(text.size()),
                             text.data());
        std::fflush(s.file);
        if (n > 0) s.written += std::size_t(n);
        // Checked after writing, so the file may pass the limit by the line that crosses it, and
        // no line is split between two files.
        if (s.written > s.maxBytes) rotate(s);
    }
    // Runs with the mutex held: a sink that calls write or a setter would deadlock. The text is a
    // view, so a sink that keeps it must copy it.
    if (s.sink) s.sink(level, text, s.sinkUser);
}

void Log::setLevel(LogLevel level) {
    std::lock_guard lock(state().mutex);
    state().level = level;
}

LogLevel Log::level() {
    return state().level;
}

void Log::setFaultsOnly(bool on) {
    state().faultsOnly = on;
}

bool Log::faultsOnly() {
    return state().faultsOnly;
}

bool Log::openFile(const std::filesystem::path& dir, std::size_t maxBytes) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.path = dir / "pinfish.log";
    s.maxBytes = maxBytes;
    s.file = std::fopen(s.path.c_str(), "a");
    if (!s.file) return false;
    std::error_code ec;
    auto size = std::filesystem::file_size(s.path, ec);
    // The file is opened for appending, so what earlier runs left in it counts towards the limit.
    s.written = ec ? 0 : std::size_t(size);
    if (s.written > s.maxBytes) rotate(s);
    return s.file != nullptr;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setStderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().toStderr = on;
}

void Log::setSink(Sink sink, void* user) {
    std::lock_guard lock(state().mutex);
    state().sink = sink;
    state().sinkUser = user;
}

// Matches lower-case names exactly; for any other name it returns false and leaves out untouched.
bool Log::parseLevel(std::string_view name, LogLevel& out) {
    if (name == "debug")
        out = LogLevel::Debug;
    else if (name == "info")
        out = LogLevel::Info;
    else if (name == "warning")
        out = LogLevel::Warning;
    else if (name == "error")
        out = LogLevel::Error;
    else if (name == "off")
        out = LogLevel::Off;
    else
        return false;
    return true;
}

}  // namespace engine
