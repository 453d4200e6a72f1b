#include "AppOptions.h"

#include <charconv>
#include <sstream>

namespace app {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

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
           "  --offline             behave as if there were no network\n"
           "  --remote-settings FILE\n"
           "                        the remote documents' settings instead of assets/remote/settings.json\n"
           "  --document-host URL   the remote documents' folder: http://HOST/PATH, https://... or "
           "file:PATH\n"
           "  --autoplay            play the levels by themselves: win, lose, retry, chests, pages\n"
           "  --log-saves           print \"save ...\" before and \"saved KEY\" after every saved write\n"
           "  --help                this text\n";
}

std::optional<AppOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--log-saves") {
            o.logSaves = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--remote-settings") {
            if (!value(o.remoteSettings)) return std::nullopt;
            if (o.remoteSettings.empty()) {
                error = "--remote-settings needs a file";
                return std::nullopt;
            }
        } else if (a == "--document-host") {
            if (!value(o.documentHost)) return std::nullopt;
            const auto& h = o.documentHost;
            const bool web =
                (h.rfind("http://", 0) == 0 && h.size() > 7) || (h.rfind("https://", 0) == 0 && h.size() > 8);
            if (!web && !(h.rfind("file:", 0) == 0 && h.size() > 5)) {
                error =
                    "--document-host takes http://HOST/PATH, https://HOST/PATH or file:PATH, not '" + h + "'";
                return std::nullopt;
            }
        } else if (a == "--scene" || a == "--script") {
            std::string& target = a == "--scene" ? o.scene : o.script;
            if (!value(target)) return std::nullopt;
            if (target.empty()) {
                error = a + " needs a value";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window takes WIDTHxHEIGHT in points (64 to 16384 each), not '" + v + "'";
                return std::nullopt;
            }
            o.windowSize = std::make_pair(w, h);
        } else if (a == "--page") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--page takes a page number (0 and up), not '" + v + "'";
                return std::nullopt;
            }
            o.page = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s) || s < 0) {
                error = "--seconds takes a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            auto colon = v.find(':');
            double t = 0;
            if (colon == std::string::npos || colon + 1 >= v.size() || !parseNumber(v.substr(0, colon), t) ||
                t < 0) {
                error = "--screenshot takes SECONDS:FILE.png, not '" + v + "'";
                return std::nullopt;
            }
            o.screenshots.push_back({t, v.substr(colon + 1)});
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.seed)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--log-level") {
            if (!value(v)) return std::nullopt;
            if (!engine::Log::parseLevel(v, o.logLevel)) {
                error = "--log-level takes debug, info, warning, error or off, not '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
