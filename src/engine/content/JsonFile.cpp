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

// "line L, column C" of a byte offset, counted the way an editor shows them.
std::string placeOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    const std::size_t end = std::min(byte, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Listens to a parse only for where it fails: the reader's own exceptions for a number beyond a
// double carry no position, its event interface does.
struct FailurePlace : nlohmann::json_sax<nlohmann::json> {
    std::size_t byte = 0;
    bool found = false;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        byte = position;
        found = true;
        return false;
    }
};

// The parser's reason without its own code and position prefix.
std::string reasonOf(const std::string& what) {
    if (auto at = what.find("column"); at != std::string::npos) {
        if (auto colon = what.find(": ", at); colon != std::string::npos) return what.substr(colon + 2);
    } else if (auto bracket = what.find("] "); bracket != std::string::npos) {
        return what.substr(bracket + 2);
    }
    return what;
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
        throw ContentException(fileError(
            displayName,
            "malformed JSON at " + placeOf(text, e.byte ? e.byte - 1 : 0) + ": " + reasonOf(e.what())));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e999) fails here, without a place.
        FailurePlace place;
        nlohmann::json::sax_parse(text, &place);
        const std::string at = place.found ? " at " + placeOf(text, place.byte ? place.byte - 1 : 0) : "";
        throw ContentException(fileError(displayName, "malformed JSON" + at + ": " + reasonOf(e.what())));
    }
}

}  // namespace engine
