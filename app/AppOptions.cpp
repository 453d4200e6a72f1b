/*
 * Turns the argument list into an AppOptions and supplies the help text. parseOptions walks the
 * arguments once, looking each up first among the flags, which set a bool, and then among the
 * options whose next argument goes to a reader function. A reader checks that text and either
 * stores the result or hands back the message that becomes the caller's error. The first bad
 * argument ends the parse and the half-filled options are dropped. A repeated option replaces its
 * earlier value, except for screenshots, which add up.
 */
#include "AppOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace app {
namespace {

// True only when the whole text is one number that fits T. from_chars stops at the first character
// it cannot use, so "12x" parses as 12 but leaves ptr short of the end and is refused. Empty text,
// a leading space and a leading plus sign fail too, and so does a value too large for T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Each option's reading of its value: empty when it took it, else what is wrong with it.
using ReadValue = std::string (*)(AppOptions&, const std::string& value);

// Storing before the check does no harm, as parseOptions returns no options once a reader reports
// an error. An empty value here means an empty argument was passed; a missing one is caught
// earlier.
std::string readDataDir(AppOptions& o, const std::string& v) {
    o.dataDir = v;
    return v.empty() ? "--data-dir needs a folder" : "";
}

std::string readRemoteSettings(AppOptions& o, const std::string& v) {
    o.remoteSettings = v;
    return v.empty() ? "--remote-settings needs a file" : "";
}

std::string readDocumentHost(AppOptions& o, const std::string& h) {
    o.documentHost = h;
    const bool web =
        (h.rfind("http://", 0) == 0 && h.size() > 7) || (h.rfind("https://", 0) == 0 && h.size() > 8);
    if (web || (h.rfind("file:", 0) == 0 && h.size() > 5)) return "";
    return "--document-host takes http://HOST/PATH, https://HOST/PATH or file:PATH, not '" + h + "'";
}

std::string readScene(AppOptions& o, const std::string& v) {
    o.scene = v;
    return v.empty() ? "--scene needs a value" : "";
}

std::string readScript(AppOptions& o, const std::string& v) {
    o.script = v;
    return v.empty() ? "--script needs a value" : "";
}

std::string readWindow(AppOptions& o, const std::string& v) {
    const auto x = v.find('x');
    int w = 0, h = 0;
    // The npos test has to come first: x + 1 would wrap to 0 and the height would be read from the
    // whole text. The split is at the first 'x', so "800x600x2" leaves "600x2", which parseNumber
    // refuses.
    if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
        w < 64 || h < 64 || w > 16384 || h > 16384)
        return "--window takes WIDTHxHEIGHT in points (64 to 16384 each), not '" + v + "'";
    o.windowSize = std::make_pair(w, h);
    return "";
}

std::string readPage(AppOptions& o, const std::string& v) {
    int n = 0;
    if (!parseNumber(v, n) || n < 0) return "--page takes a page number (0 and up), not '" + v + "'";
    o.page = n;
    return "";
}

// 0 is valid: App's limit check is then already true and its loop draws no frame.
std::string readFrames(AppOptions& o, const std::string& v) {
    long n = 0;
    if (!parseNumber(v, n) || n < 0) return "--frames takes a whole number of frames, not '" + v + "'";
    o.frames = n;
    return "";
}

std::string readSeconds(AppOptions& o, const std::string& v) {
    double s = 0;
    if (!parseNumber(v, s) || s < 0) return "--seconds takes a number of seconds, not '" + v + "'";
    o.seconds = s;
    return "";
}

// Only the first colon separates, so "2.5:out:a.png" means second 2.5 and file "out:a.png".
// Requests are kept in command-line order here; App sorts them by time.
std::string readScreenshot(AppOptions& o, const std::string& v) {
    const auto colon = v.find(':');
    double t = 0;
    if (colon == std::string::npos || colon + 1 >= v.size() || !parseNumber(v.substr(0, colon), t) || t < 0)
        return "--screenshot takes SECONDS:FILE.png, not '" + v + "'";
    o.screenshots.push_back({t, v.substr(colon + 1)});
    return "";
}

// The field is unsigned, so "-1" is refused. seedGiven tells an explicit 0 from the default 0.
std::string readSeed(AppOptions& o, const std::string& v) {
    if (!parseNumber(v, o.seed)) return "--seed takes a whole number, not '" + v + "'";
    o.seedGiven = true;
    return "";
}

std::string readLogLevel(AppOptions& o, const std::string& v) {
    if (engine::Log::parseLevel(v, o.logLevel)) return "";
    return "--log-level takes debug, info, warning, error or off, not '" + v + "'";
}

// A pointer to member lets a table row name the bool it switches on.
struct Flag {
    const char* name;
    bool AppOptions::*field;
};
constexpr Flag kFlags[] = {
    {"--headless", &AppOptions::headless},
    {"--offline", &AppOptions::offline},
    {"--autoplay", &AppOptions::autoplay},
    {"--log-saves", &AppOptions::logSaves},
    {"--accept-terms", &AppOptions::acceptTerms},
    {"--faults-only", &AppOptions::faultsOnly},
    {"--help", &AppOptions::help},
    {"-h", &AppOptions::help},
};

struct ValueOption {
    const char* name;
    ReadValue read;
};
// Names are compared whole, so "--seed=7" is an unknown argument. The help text is not built from
// this table: a new row needs its own line in usage().
constexpr ValueOption kValueOptions[] = {
    {"--data-dir", readDataDir},
    {"--remote-settings", readRemoteSettings},
    {"--document-host", readDocumentHost},
    {"--scene", readScene},
    {"--script", readScript},
    {"--window", readWindow},
    {"--page", readPage},
    {"--frames", readFrames},
    {"--seconds", readSeconds},
    {"--screenshot", readScreenshot},
    {"--seed", readSeed},
    {"--log-level", readLogLevel},
};

}  // namespace

std::string usage() {
    return "usage: pinfish [options]\n"
           "  --headless            run without a window (offscreen video, dummy audio, 1/60 s frames)\n"
           "  --window WxH          the window's size (default 540x960; headless: the canvas, 1080x1920)\n"
           "  --data-dir DIR        saved state, caches and logs in DIR\n"
           "  --scene NAME          start in that scene instead of the first of the build order\n"
           "  --page N              open the scene's screen on page N (0 and up)\n"
           "  --script FILE         play timed taps, drags and keys from FILE\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of unscaled time\n"
           "  --screenshot T:FILE   save a PNG of the screen at second T (repeatable)\n"
           "  --seed N              seed of the random numbers\n"
           "  --log-level LEVEL     debug, info, warning, error or off\n"
           "  --faults-only         log real faults only, not the design's [error:design] lines\n"
           "  --offline             behave as if there were no network\n"
           "  --remote-settings FILE\n"
           "                        the remote documents' settings instead of assets/remote/settings.json\n"
           "  --document-host URL   the remote documents' folder: http://HOST/PATH, https://... or "
           "file:PATH\n"
           "  --autoplay            play the levels by themselves: win, lose, retry, chests, pages\n"
           "  --accept-terms        agree to the welcome page's terms, as its Accept & play does, so a\n"
           "                        fresh data folder starts past it (for --script and --autoplay)\n"
           "  --log-saves           print \"save ...\" before and \"saved KEY\" after every saved write\n"
           "  --help                this text\n";
}

std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto flag =
            std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return a == f.name; });
        if (flag != std::end(kFlags)) {
            o.*(flag->field) = true;
            continue;
        }
        const auto option = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                         [&](const ValueOption& v) { return a == v.name; });
        if (option == std::end(kValueOptions)) {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
        // Checked before the value is read, since args[++i] would otherwise run past the end.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The ++i consumes the value, so the loop moves on to the next option. The value is taken
        // as it stands, even with leading dashes: "--scene --offline" names a scene "--offline".
        if (std::string why = option->read(o, args[++i]); !why.empty()) {
            error = why;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
