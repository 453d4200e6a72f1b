/*
 * Turns each event into one line of JSON and appends it to a file that is rotated by size.
 * logEvent builds the text first, then asks ensureOpen for a usable stream, which is opened on
 * first need. size_ follows the file's length so that it need not be queried for each event. A
 * failed open or write counts as a dropped event, and the next event tries again.
 */
#include "platform/desktop/JsonLinesAnalytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

JsonLinesAnalytics::JsonLinesAnalytics(fs::path file, std::size_t maxBytes, TimeSource now)
    : file_(std::move(file)), maxBytes_(maxBytes), now_(now ? std::move(now) : TimeSource(&utcNow)) {}

std::string JsonLinesAnalytics::utcNow() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool JsonLinesAnalytics::ensureOpen() {
    // The limit is tested before a write, so a line may cross it: with 99 of 100 bytes used, a
    // 50-byte line still goes in and the next event rotates the file.
    if (out_.is_open() && size_ < maxBytes_) return true;
    std::error_code ec;
    const bool isFile = fs::is_regular_file(file_, ec);
    // A stream still open here has reached the limit; otherwise a file left by an earlier run is
    // measured.
    const bool full = out_.is_open() || (isFile && fs::file_size(file_, ec) >= maxBytes_);
    out_.close();
    if (full && isFile) {
        fs::path old = file_;
        old += ".1";
        fs::rename(file_, old, ec);
        // When the old file cannot be moved, its events are given up so that the file does not
        // grow without bound.
        if (ec) fs::remove(file_, ec);
    }
    // Closing a stream that was not open sets its fail bit, and an earlier write may have failed
    // too.
    out_.clear();
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) {
        if (!warned_)
            engine::logWarning("cannot write analytics to ", file_.string(), "; events are dropped");
        // Not reset afterwards, and shared with logEvent, so one warning serves for the object's
        // lifetime.
        warned_ = true;
        return false;
    }
    auto size = fs::file_size(file_, ec);
    size_ = ec ? 0 : static_cast<std::size_t>(size);
    return true;
}

void JsonLinesAnalytics::logEvent(const std::string& name, const Parameters& parameters) {
    if (name.empty()) {
        engine::logWarning("analytics event without a name ignored");
        return;
    }
    nlohmann::json line = nlohmann::json::object();
    line["time"] = now_();
    line["event"] = name;
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    line["parameters"] = std::move(params);
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    if (!ensureOpen()) {
        ++dropped_;
        return;
    }
    out_ << text;
    out_.flush();
    if (!out_) {
        ++dropped_;
        out_.close();  // try again with the next event
        if (!warned_)
            engine::logWarning("cannot write analytics to ", file_.string(), "; events are dropped");
        warned_ = true;
        return;
    }
    size_ += text.size();
}

}  // namespace platform
