/*
 * Turns a file on disk, or text in memory, into a JSON document, reporting the failures it detects
 * as a ContentException under the caller's display name. The file route checks type and size
 * before opening, then hands the whole text to the in-memory route, so both share one parser and
 * one style of message for malformed input.
 */
#include "engine/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentError.h"

namespace engine {

namespace {
// Content files are small; anything this big is a mistake, not a level.
constexpr std::uintmax_t kMaxContentBytes = 64u << 20;

ContentError fileError(const std::string& file, std::string message) {
    ContentError e;
    e.file = file;
    e.message = std::move(message);
    return e;
}
}  // namespace

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    std::error_code ec;
    // The error_code overload does not throw, so a missing path and a directory both end in this
    // same message.
    if (!std::filesystem::is_regular_file(file, ec))
        throw ContentException(fileError(displayName, "no such file"));
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ContentException(fileError(displayName, "cannot read the file: " + ec.message()));
    // Tested before the file is opened, so an oversized file is never pulled into memory.
    if (size > kMaxContentBytes) throw ContentException(fileError(displayName, "the file is too large"));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException(fileError(displayName, "cannot open the file"));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentException(fileError(displayName, "cannot read the file"));
    return parseJsonText(text.str(), displayName);
}

nlohmann::json parseJsonText(const std::string& text, const std::string& displayName) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Line and column from the byte offset, counted the way an editor shows them.
        std::size_t line = 1, column = 1;
        std::size_t end = std::min<std::size_t>(e.byte ? e.byte - 1 : 0, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Keep the parser's reason, without its own code and position prefix.
        std::string detail = what;
        // The search for ": " starts at "column" so that an earlier colon cannot cut the text
        // short. If neither pattern matches, the parser's full message is kept.
        if (auto at = what.find("column"); at != std::string::npos) {
            if (auto colon = what.find(": ", at); colon != std::string::npos) detail = what.substr(colon + 2);
        } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
            detail = what.substr(bracket + 2);
        }
        throw ContentException(fileError(displayName, "malformed JSON at line " + std::to_string(line) +
                                                          ", column " + std::to_string(column) + ": " +
                                                          detail));
    }
}

}  // namespace engine
