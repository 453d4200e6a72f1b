// Proves that levels can be won and lost by searching tap orders headless:
//   pinfish-verify [FILE.tmj ...] [--jobs N] [--spacing S] [--settle S] [--max-plays N]
// Without files it verifies every shipped level (assets/levels/*.tmj, in level order). The search
// and its rules are in tools/verify/ (docs/levels.md); this is the command line and the printing.
// Prints one line per level and the total; exits 1 when a level fails or cannot be played (the
// line names the file), 2 on bad arguments.
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "verify/ProcessPool.h"
#include "verify/Verifier.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::vector<fs::path> maps;
    int jobs = 0;
    verify::SearchLimits limits;
};

int usage() {
    std::cerr
        << "usage: pinfish-verify [FILE.tmj ...] [--jobs N] [--spacing S] [--settle S] [--max-plays N]\n"
           "Searches tap orders of each level (every shipped level without files) and fails unless\n"
           "each can be won and lost. Prints one line per level and the total time.\n";
    return 2;
}

bool parseNumber(std::string_view text, double& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Level2 before Level10: by the name's text, its trailing number compared as a number.
bool levelOrder(const fs::path& a, const fs::path& b) {
    auto split = [](const std::string& s) {
        std::size_t i = s.size();
        while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
        const long number = i < s.size() ? std::stol(s.substr(i)) : -1;
        return std::pair(s.substr(0, i), number);
    };
    return split(a.stem().string()) < split(b.stem().string());
}

bool findShippedLevels(std::vector<fs::path>& maps) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(engine::ContentPaths::bundled().levels(), ec))
        if (entry.path().extension() == ".tmj") maps.push_back(entry.path());
    std::sort(maps.begin(), maps.end(), levelOrder);
    if (maps.empty())
        std::cerr << "pinfish-verify: no levels in " << engine::ContentPaths::bundled().levels() << "\n";
    return !maps.empty();
}

std::optional<Options> parseArgs(int argc, char** argv) {
    Options o;
    verify::SearchLimits& limits = o.limits;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto number = [&](double& out, double min) {
            double v = 0;
            if (i + 1 >= argc || !parseNumber(argv[i + 1], v) || v < min) {
                std::cerr << "pinfish-verify: " << arg << " takes a number of at least " << min << "\n";
                return false;
            }
            ++i;
            out = v;
            return true;
        };
        double v = 0;
        if (arg == "--jobs") {
            if (!number(v, 1)) return std::nullopt;
            o.jobs = int(v);
        } else if (arg == "--spacing") {
            if (!number(limits.spacing, 0.1)) return std::nullopt;
        } else if (arg == "--settle") {
            if (!number(limits.settle, 1)) return std::nullopt;
        } else if (arg == "--max-plays") {
            if (!number(v, 1)) return std::nullopt;
            limits.maxPlays = std::size_t(v);
        } else if (arg == "--help" || arg == "-h") {
            return std::nullopt;
        } else if (!arg.empty() && arg[0] != '-') {
            o.maps.emplace_back(std::string(arg));
        } else {
            std::cerr << "pinfish-verify: unexpected argument '" << arg << "'\n";
            return std::nullopt;
        }
    }
    if (o.jobs == 0) o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    if (o.maps.empty() && !findShippedLevels(o.maps)) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = parseArgs(argc, argv);
    if (!options) return usage();
    // Level play logs a lot at error level by design; only the outcomes matter here.
    engine::Log::setLevel(engine::LogLevel::Off);
    // Plays are stopped with SIGKILL; a closed pipe must not stop the verifier itself.
    ::signal(SIGPIPE, SIG_IGN);
    const auto started = std::chrono::steady_clock::now();
    verify::ProcessPool pool(std::size_t(options->jobs));
    verify::Verifier verifier(verify::levelPlayerPlays(), pool, options->limits);
    verify::Summary summary;
    try {
        summary =
            verifier.run(options->maps, [](const verify::LevelSearch&, const verify::LevelReport& report) {
                std::printf("%s\n", report.line.c_str());
            });
    } catch (const std::system_error& e) {
        std::cerr << "pinfish-verify: " << e.what() << "\n";
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu levels, %d failed; %d plays, %.0f s simulated, %.1f s wall (%d jobs)\n", summary.levels,
                summary.failed, summary.plays, summary.simulated, wall, options->jobs);
    return summary.failed ? 1 : 0;
}
