/*
 * Reads a text script of timed input actions, one per line, into a list sorted by time. load reads
 * a file and hands its text to parse, which strips comments, splits each line into views of the
 * text, checks the verb's arguments and builds an action. The first bad line ends parsing with an
 * error that names the source and line, and no partial script is returned.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace engine {
namespace {

// Returns a view into the same characters. The unsigned char casts matter because isspace is
// undefined for negative values, which bytes outside ASCII can give.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The tokens point into the caller's text rather than copying it, so they must not outlive it;
// parse also relies on this to locate the rest of a line.
std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Pieces appended in turn. Not "'" + std::string(token): GCC 12 at -O3 sees a false overlap
// (-Wrestrict) in the insert at the front that operator+ does there.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out += part;
    return out;
}

bool toNumber(std::string_view token, double& out) {
    // from_chars for double rejects a leading '+', which nobody writes in these files anyway.
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    // The whole token has to be consumed, so "1.5s" fails. from_chars accepts "inf" and "nan",
    // hence the finite check.
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The split line plus the reason its arguments were refused; problem is set whenever numbers
// returns false.
struct LineParser {
    std::vector<std::string_view> tokens;
    std::string verb;
    std::string problem;

    // Reads `count` numbers starting at token 2 into out; `optional` more may follow.
    bool numbers(std::size_t count, std::size_t optional, std::vector<double>& out) {
        // Unsigned, so there must be at least two tokens or this wraps round; parse rejects
        // shorter lines before calling.
        const std::size_t given = tokens.size() - 2;
        if (given < count) {
            problem = "'" + verb + "' needs " + std::to_string(count) + " number" + (count == 1 ? "" : "s") +
                      ", got " + std::to_string(given);
            return false;
        }
        if (given > count + optional) {
            problem = "too many values for '" + verb + "'";
            return false;
        }
        out.clear();
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            double v;
            if (!toNumber(tokens[i], v)) {
                problem = joined({"'", tokens[i], "' is not a number"});
                return false;
            }
            out.push_back(v);
        }
        return true;
    }
};

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    InputScript script;
    script.source_ = source;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // The cut applies anywhere in the line, so an object name cannot contain '#'.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Also removes the carriage return left by Windows line endings.
        line = trim(line);
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Returns nullopt itself, so each check can report and leave parse in one statement.
        auto fail = [&](const std::string& what) {
            error = source + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        LineParser p{split(line), {}, {}};
        InputAction a;
        a.line = lineNumber;
        if (!toNumber(p.tokens[0], a.time) || a.time < 0)
            return fail(joined({"'", p.tokens[0], "' is not a time in seconds"}));
        if (p.tokens.size() < 2) return fail("an action is missing after the time");
        p.verb = lower(p.tokens[1]);
        std::vector<double> v;
        if (p.verb == "tap") {
            // The third number is an optional hold time: "1.5 tap 540 960 0.2" presses at 1.5 s
            // and has a duration of 0.2, while leaving it out gives 0.
            if (!p.numbers(2, 1, v)) return fail(p.problem);
            a.kind = InputAction::Kind::Tap;
            a.from = {float(v[0]), float(v[1])};
            a.duration = v.size() > 2 ? v[2] : 0;
            if (a.duration < 0) return fail("a tap cannot be held for a negative time");
        } else if (p.verb == "down" || p.verb == "move" || p.verb == "up") {
            if (!p.numbers(2, 0, v)) return fail(p.problem);
            a.kind = p.verb == "down"   ? InputAction::Kind::Down
                     : p.verb == "move" ? InputAction::Kind::Move
                                        : InputAction::Kind::Up;
            a.from = {float(v[0]), float(v[1])};
        } else if (p.verb == "drag") {
            // Start point, end point, then seconds: "2 drag 100 200 300 400 0.5" goes from (100,
            // 200) to (300, 400) in half a second.
            if (!p.numbers(5, 0, v)) return fail(p.problem);
            a.kind = InputAction::Kind::Drag;
            a.from = {float(v[0]), float(v[1])};
            a.to = {float(v[2]), float(v[3])};
            a.duration = v[4];
            if (a.duration < 0) return fail("a drag cannot take a negative time");
        } else if (p.verb == "key" || p.verb == "keydown" || p.verb == "keyup") {
            if (p.tokens.size() != 3) return fail("'" + p.verb + "' needs one key name");
            auto key = keyFromName(p.tokens[2]);
            if (!key) return fail(joined({"unknown key '", p.tokens[2], "'"}));
            a.kind = p.verb == "key"       ? InputAction::Kind::Key
                     : p.verb == "keydown" ? InputAction::Kind::KeyDown
                                           : InputAction::Kind::KeyUp;
            a.key = *key;
        } else if (p.verb == "tapobj") {
            // The rest of the line is the name, so names with spaces work.
            std::string_view rest =
                line.substr(std::size_t(p.tokens[1].data() + p.tokens[1].size() - line.data()));
            // The tokens are views into line, so subtracting pointers gives the offset just past
            // the verb. For "0.5 tapobj Play Button" that is 10, and trimming the remainder leaves
            // "Play Button" with its inner space intact.
            rest = trim(rest);
            if (rest.empty()) return fail("'tapobj' needs an object name");
            a.kind = InputAction::Kind::TapObject;
            a.object = std::string(rest);
        } else {
            return fail(joined({"unknown action '", p.tokens[1], "'"}));
        }
        script.actions_.push_back(std::move(a));
        if (end == text.size()) break;
    }
    // Lines may be written in any time order. The sort has to be stable so that actions with equal
    // times keep their file order, such as a down followed by an up at the same second.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const InputAction& x, const InputAction& y) { return x.time < y.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives only until parse returns, which is enough because the script
    // keeps copies of names rather than views.
    return parse(text.str(), file.string(), error);
}

// The last action to start need not be the last to end: a drag at 1 s lasting 3 s ends at 4, after
// a tap at 2. An empty script gives 0.
double InputScript::endTime() const {
    double end = 0;
    for (const InputAction& a : actions_) end = std::max(end, a.time + a.duration);
    return end;
}

}  // namespace engine
