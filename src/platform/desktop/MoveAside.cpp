/*
 * Renames a file to a time-stamped name beside it, then gives its journal files the same new name
 * with their own suffixes, so the set stays together. The main file goes first, and if that fails
 * nothing else is touched.
 */
#include "platform/desktop/MoveAside.h"

#include <ctime>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

}  // namespace

bool moveAside(const fs::path& file, fs::path& target, std::string& error) {
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + timestamp();
    target = base;
    // A taken name gets -2, then -3 and so on. symlink_status makes a dangling link count as taken
    // too.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* journal : {"-wal", "-journal"}) {
        fs::path side = withSuffix(file, journal);
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, withSuffix(target, journal), ec);
        if (!ec) continue;
        // A journal that cannot be moved is deleted, since it must not stay behind. If that fails
        // as well, the main file has already moved.
        fs::remove(side, ec);
        if (ec) {
            error = "cannot move or remove " + side.string() + ": " + ec.message();
            return false;
        }
    }
    fs::remove(withSuffix(file, "-shm"), ec);
    return true;
}

}  // namespace platform
