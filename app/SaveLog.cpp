/*
 * Forwards every call to another store and writes a line to a file descriptor around each write. A
 * setter logs what it is about to write, passes it on, then asks the store whether the write was
 * kept and logs the answer. Inside a batch the single answers are held back, and the outermost
 * commit gives one for all.
 */
#include "SaveLog.h"
#include "state/LogText.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace app {

namespace {

// Spaces separate the fields and a newline ends the line, so neither may appear inside a field.
// Backslashes are doubled to keep the result reversible: the text "a b" becomes a\x20b.
std::string escaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
        // characters. As unsigned they go out unchanged, so UTF-8 text stays as it is.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F || c == ' ') {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    // The mark cannot be confused with real text: a backslash in the text comes out doubled, and a
    // zero byte as \x00.
    return out.empty() ? "\\0" : out;  // an empty text still makes a field
}

}  // namespace

std::string SaveLog::describe(std::string_view key, const platform::StoredValue& value) {
    std::string text =
        game::LogText::saveWrite + escaped(key) + " " + platform::kindName(platform::kindOf(value)) + " ";
    if (auto* i = std::get_if<int>(&value)) {
        text += std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
        char number[32];
        // Nine significant digits are enough to read back the exact same float; 0.1f is written as
        // 0.100000001.
        std::snprintf(number, sizeof number, "%.9g", double(*f));
        text += number;
    } else {
        text += escaped(std::get<std::string>(value));
    }
    return text;
}

void SaveLog::line(const std::string& text) const {
    const std::string out = text + "\n";
    std::size_t at = 0;
    while (at < out.size()) {
        const ssize_t n = ::write(fd_, out.data() + at, out.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // nobody listens any more: the game goes on
        // A write may take only part of the bytes; the next turn sends the rest from here.
        at += std::size_t(n);
    }
}

void SaveLog::acknowledge(const std::string& done, const std::string& refused) const {
    // Inside a batch nothing is on disk before its commit.
    if (batchDepth_ > 0) return;
    // Only a write that reached the file is acknowledged; a harness must not count a refused one.
    line(store_.lastWriteKept() ? done : refused);
}

void SaveLog::beginBatch() {
    if (batchDepth_++ == 0) line(game::LogText::batch);
    store_.beginBatch();
}

void SaveLog::commitBatch() {
    store_.commitBatch();
    // Nested batches answer once: two begins and two commits take the depth through 1, 2, 1, 0,
    // and only the last step logs. A commit with no batch open logs nothing and leaves the depth
    // at 0.
    if (batchDepth_ > 0 && --batchDepth_ == 0)
        line(store_.lastWriteKept() ? game::LogText::savedBatch : game::LogText::refusedBatch);
}

void SaveLog::setInt(std::string_view key, int value) {
    // Logged before the store is touched, so a run killed in between shows a write without an
    // answer, which may or may not be in the file.
    line(describe(key, value));
    store_.setInt(key, value);
    acknowledge(game::LogText::saved + escaped(key), game::LogText::refused + escaped(key));
}

void SaveLog::setFloat(std::string_view key, float value) {
    line(describe(key, value));
    store_.setFloat(key, value);
    acknowledge(game::LogText::saved + escaped(key), game::LogText::refused + escaped(key));
}

void SaveLog::setString(std::string_view key, std::string_view value) {
    line(describe(key, std::string(value)));
    store_.setString(key, value);
    acknowledge(game::LogText::saved + escaped(key), game::LogText::refused + escaped(key));
}

void SaveLog::deleteKey(std::string_view key) {
    line(game::LogText::deleteWrite + escaped(key));
    store_.deleteKey(key);
    acknowledge(game::LogText::deleted + escaped(key), game::LogText::refused + escaped(key));
}

void SaveLog::deleteAll() {
    line(game::LogText::deleteAllWrite);
    store_.deleteAll();
    acknowledge(game::LogText::deletedAll, game::LogText::refusedAll);
}

}  // namespace app
