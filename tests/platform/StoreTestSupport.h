/*
 * Gives the store tests their shared surroundings: a private folder, a log recorder and small file
 * helpers. ScratchFolder and LogCapture do their work in constructor and destructor, so a test
 * only declares them and the scope does the cleaning up. The log has one sink for the whole
 * process, so a second capture alive at the same time would take over from the first, and the
 * first to end would unhook both.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"

namespace storetest {

// A fresh folder under the temp directory, removed with everything in it at the end of the test.
class ScratchFolder {
  public:
    // With the tag "crash" a name looks like pinfish-crash-4711-1. The process id keeps parallel
    // test programs apart and the counter keeps folders within one program apart. Process ids get
    // reused, so remains of an earlier run are removed first.
    explicit ScratchFolder(std::string_view tag) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("pinfish-" + std::string(tag) + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code form doesn't throw on a file system error; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Collects log lines for the lifetime of the object, keeping stderr quiet.
class LogCapture {
  public:
    LogCapture() {
        engine::Log::setStderr(false);
        engine::Log::setSink(&LogCapture::take, this);
    }
    ~LogCapture() {
        engine::Log::setSink(nullptr, nullptr);
        engine::Log::setStderr(true);
    }
    // The sink holds this object's address, so a copy would not receive lines and its destructor
    // would unhook the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool has(engine::LogLevel level, std::string_view part) const {
        for (const auto& [l, text] : lines_) {
            if (l == level && text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t count(engine::LogLevel level) const {
        std::size_t n = 0;
        for (const auto& line : lines_) n += line.first == level;
        return n;
    }
    std::string all() const {
        std::string out;
        for (const auto& line : lines_) out += line.second + "\n";
        return out;
    }

  private:
    static void take(engine::LogLevel level, std::string_view text, void* user) {
        // The text is copied because a string_view need not stay valid after the callback returns.
        static_cast<LogCapture*>(user)->lines_.emplace_back(level, std::string(text));
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

// A file that is missing or can't be opened reads as an empty string, so check for existence where
// the difference matters.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and closes the file on return. The parent folder must already exist,
// and a failed write is not reported.
inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in FOLDER whose name starts with PREFIX.
inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder,
                                                            std::string_view prefix) {
    std::vector<std::filesystem::path> out;
    // Looks at this folder only, not below it, and the order is unspecified. The prefix
    // "prefs.sqlite" also matches "prefs.sqlite-wal", which is how a leftover log shows up in a
    // count.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
    }
    return out;
}

}  // namespace storetest
