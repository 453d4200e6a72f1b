// Proves that levels can be won and lost by searching tap orders headless:
//   pinfish-verify [FILE.tmj ...] [--jobs N] [--spacing S] [--settle S] [--max-plays N]
// Without files it verifies every shipped level (assets/levels/*.tmj, in level order).
//
// For each level the candidates are the map's own winScript and loseScript (drags and timed taps
// need them) and the orders of its tappable objects (everything tagged "Pin": pins, levers,
// path-mover buttons), shortest first, one tap every --spacing seconds from the moment play
// starts. Each candidate is one play of pinfish-level's player in a child process, --jobs at a
// time across all levels. A level's search stops once its tap orders, taken in order, hold a
// 3-star win and a loss; the scripts are always played. An order whose shorter order (the same
// taps but its last) had already won or failed before that last tap ends the same way, since
// plays are deterministic; it takes that outcome without a play.
//
// A level passes when
//   - something wins it (the reported order is the best-starred one, a tap order before a script),
//     and its winScript wins, so the stars it reaches are reached;
//   - something loses it: a play that fails the level, or a tap order that has tapped everything
//     and still ends below the goal (stuck), or the loseScript ending as its loseEnds says;
//   - no play wins it after losing it (each lost play goes on a few seconds to see that).
// Prints one line per level and the total; exits 1 when a level fails or cannot be played (the
// line names the file), 2 on bad arguments.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelPlayer.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using app::LevelOutcome;
using app::LevelPlayer;
using LoseEnd = game::LevelScripts::LoseEnd;

namespace {

// Play starts one second after the level is shown; the first tap comes just after.
constexpr double kFirstTap = 1.3;

struct Options {
    std::vector<fs::path> maps;
    int jobs = 0;
    double spacing = 1.5;
    double settle = 15;  // game seconds a tap order runs on after its last tap
    double maxSeconds = 40;
    std::size_t maxPlays = 400;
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

std::optional<Options> parseArgs(int argc, char** argv) {
    Options o;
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
            if (!number(o.spacing, 0.1)) return std::nullopt;
        } else if (arg == "--settle") {
            if (!number(o.settle, 1)) return std::nullopt;
        } else if (arg == "--max-plays") {
            if (!number(v, 1)) return std::nullopt;
            o.maxPlays = std::size_t(v);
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
    if (o.maps.empty()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(engine::ContentPaths::bundled().levels(), ec))
            if (entry.path().extension() == ".tmj") o.maps.push_back(entry.path());
        std::sort(o.maps.begin(), o.maps.end(), levelOrder);
        if (o.maps.empty()) {
            std::cerr << "pinfish-verify: no levels in " << engine::ContentPaths::bundled().levels() << "\n";
            return std::nullopt;
        }
    }
    return o;
}

enum class Kind { winScript, loseScript, taps };

struct Candidate {
    Kind kind = Kind::taps;
    std::vector<std::size_t> order;  // tappable indexes, for tap orders
    long parent = -1;                // the order without its last tap, when it has one
    std::string script;
    double maxSeconds = 0;
    bool running = false, done = false;
    LevelOutcome outcome;
};

struct Level {
    fs::path map;
    std::string name;
    app::LevelCheckScripts scripts;
    std::vector<std::string> tappables;
    bool listing = false, listed = false;
    std::vector<Candidate> candidates;  // winScript, loseScript, then the tap orders
    std::size_t nextCandidate = 0;
    std::string error;
    bool finished = false, reported = false;
    std::size_t considered = 0;  // candidates the verdict rests on (a prefix of the list)
    int plays = 0;
    int known = 0;  // tap orders that took their shorter order's outcome
    double simulated = 0;
};

double tapTime(std::size_t i, double spacing) {
    return kFirstTap + spacing * double(i);
}

std::string tapsText(const Level& level, const Candidate& c, double spacing) {
    std::string text;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "@%g", tapTime(i, spacing));
        if (i) text += ",";
        text += level.tappables[c.order[i]] + at;
    }
    return text;
}

std::string describe(const Level& level, const Candidate& c, double spacing) {
    if (c.kind == Kind::winScript) return "winScript";
    if (c.kind == Kind::loseScript) return "loseScript";
    return tapsText(level, c, spacing);
}

bool isLoss(const Level& level, const Candidate& c) {
    const LevelOutcome& o = c.outcome;
    if (o.won || o.paused || o.wonAfterLost) return false;
    switch (c.kind) {
        case Kind::winScript:
            return o.lost;
        case Kind::loseScript:
            return o.lost || level.scripts.loseEnds == LoseEnd::stuck;
        case Kind::taps:
            return o.lost || c.order.size() == level.tappables.size();
    }
    return false;
}

// Every order of distinct tappables, shortest first, then in the map's order; at most `limit`.
std::vector<std::vector<std::size_t>> tapOrders(std::size_t count, std::size_t limit) {
    std::vector<std::vector<std::size_t>> orders;
    std::vector<std::vector<std::size_t>> layer = {{}};
    for (std::size_t length = 1; length <= count && orders.size() < limit; ++length) {
        std::vector<std::vector<std::size_t>> longer;
        for (const auto& prefix : layer) {
            for (std::size_t i = 0; i < count && orders.size() < limit; ++i) {
                if (std::find(prefix.begin(), prefix.end(), i) != prefix.end()) continue;
                auto order = prefix;
                order.push_back(i);
                orders.push_back(order);
                longer.push_back(std::move(order));
            }
        }
        layer = std::move(longer);
    }
    return orders;
}

// --- child processes -------------------------------------------------------------------------

struct Job {
    std::size_t level = 0;
    long candidate = -1;  // -1: list the tappables
};

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string output;
    Job job;
    bool killed = false;
};

void writeAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += std::size_t(n);
    }
}

// What a child does: one line, "ok ..." or "error ...".
std::string runJob(const Level& level, const Job& job) {
    std::string error;
    try {
        if (job.candidate < 0) {
            auto names = LevelPlayer::tappables(level.map, error);
            if (!names) return "error " + error;
            nlohmann::json list = *names;
            return "ok " + list.dump();
        }
        const Candidate& c = level.candidates[std::size_t(job.candidate)];
        app::LevelPlayRequest request;
        request.map = level.map;
        request.script = c.script;
        request.source = level.name + (c.kind == Kind::winScript    ? ":winScript"
                                       : c.kind == Kind::loseScript ? ":loseScript"
                                                                    : ":taps");
        request.maxSeconds = c.maxSeconds;
        auto outcome = LevelPlayer::play(request, error);
        if (!outcome) return "error " + error;
        const nlohmann::json json = {{"won", outcome->won},
                                     {"lost", outcome->lost},
                                     {"stars", outcome->stars},
                                     {"seconds", outcome->seconds},
                                     {"unscaledSeconds", outcome->unscaledSeconds},
                                     {"paused", outcome->paused},
                                     {"wonAfterLost", outcome->wonAfterLost}};
        return "ok " + json.dump();
    } catch (const std::exception& e) {
        return std::string("error ") + e.what();
    }
}

std::optional<Child> spawn(const Level& level, const Job& job, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        writeAll(fds[1], runJob(level, job));
        ::close(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    Child child;
    child.pid = pid;
    child.fd = fds[0];
    child.job = job;
    return child;
}

// --- the search ------------------------------------------------------------------------------

class Verifier {
  public:
    explicit Verifier(const Options& options) : options_(options) {}

    int run() {
        const auto started = std::chrono::steady_clock::now();
        for (const auto& map : options_.maps) levels_.push_back(prepare(map));
        while (true) {
            Job job;
            while (int(running_.size()) < options_.jobs && nextJob(job)) {
                std::string error;
                auto child = spawn(levels_[job.level], job, error);
                if (!child) {
                    fail(levels_[job.level], error);
                    continue;
                }
                running_.push_back(std::move(*child));
            }
            if (running_.empty()) break;
            waitForChildren();
            printFinished();
        }
        printFinished();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int failed = 0, plays = 0;
        double simulated = 0;
        for (const Level& level : levels_) {
            if (!level.error.empty()) ++failed;
            plays += level.plays;
            simulated += level.simulated;
        }
        std::printf("%zu levels, %d failed; %d plays, %.0f s simulated, %.1f s wall (%d jobs)\n",
                    levels_.size(), failed, plays, simulated, wall, options_.jobs);
        return failed ? 1 : 0;
    }

  private:
    Level prepare(const fs::path& map) {
        Level level;
        level.map = map;
        level.name = map.filename().string();
        std::error_code ec;
        if (!fs::is_regular_file(map, ec)) {
            fail(level, "no such file");
            return level;
        }
        std::string error;
        auto scripts = LevelPlayer::readScripts(map, error);
        if (!scripts) {
            fail(level, error);
            return level;
        }
        level.scripts = *scripts;
        Candidate win, lose;
        win.kind = Kind::winScript;
        win.script = scripts->win;
        lose.kind = Kind::loseScript;
        lose.script = scripts->lose;
        win.maxSeconds = lose.maxSeconds = options_.maxSeconds;
        level.candidates = {win, lose};
        return level;
    }

    // The error as one line that starts with the map's path.
    void fail(Level& level, const std::string& error) {
        const std::string path = level.map.string();
        if (level.error.empty()) level.error = error.rfind(path, 0) == 0 ? error : path + ": " + error;
        std::replace(level.error.begin(), level.error.end(), '\n', ' ');
        finish(level);
    }

    // A finished level takes no more plays; the ones still running are stopped.
    void finish(Level& level) {
        level.finished = true;
        for (Child& child : running_) {
            if (!child.killed && &levels_[child.job.level] == &level) {
                ::kill(child.pid, SIGKILL);
                child.killed = true;
            }
        }
    }

    // Every level's list first (they are quick), then a play of the level with the most plays left,
    // so that the longest search starts early instead of trailing at the end.
    bool nextJob(Job& job) {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            Level& level = levels_[i];
            if (!level.finished && !level.listing) {
                level.listing = true;
                job = {i, -1};
                return true;
            }
        }
        std::vector<std::size_t> order(levels_.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        auto left = [this](std::size_t i) { return levels_[i].candidates.size() - levels_[i].nextCandidate; };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return left(a) > left(b); });
        for (std::size_t i : order)
            if (takePlay(i, job)) return true;
        return false;
    }

    bool takePlay(std::size_t i, Job& job) {
        Level& level = levels_[i];
        // The scripts can go before the list is in; the tap orders only after.
        while (!level.finished && level.nextCandidate < level.candidates.size()) {
            Candidate& c = level.candidates[level.nextCandidate];
            if (c.kind == Kind::taps && !level.listed) break;
            if (c.parent >= 0) {
                const Candidate& shorter = level.candidates[std::size_t(c.parent)];
                if (!shorter.done) break;
                const LevelOutcome& o = shorter.outcome;
                if ((o.won || o.lost) &&
                    o.unscaledSeconds + LevelPlayer::kFrame < tapTime(c.order.size() - 1, options_.spacing)) {
                    c.outcome = o;
                    c.done = true;
                    ++level.known;
                    ++level.nextCandidate;
                    settle(level);
                    continue;
                }
            }
            c.running = true;
            job = {i, long(level.nextCandidate++)};
            return true;
        }
        return false;
    }

    void waitForChildren() {
        std::vector<pollfd> fds;
        for (const Child& child : running_) fds.push_back({child.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            std::perror("pinfish-verify: poll");
            std::exit(1);
        }
        // Reaped children leave the running list before their results stop anything else, so a
        // stopped level never signals a process that is already gone.
        std::vector<Child> still;
        std::vector<std::pair<Child, int>> ended;
        for (std::size_t i = 0; i < running_.size(); ++i) {
            Child& child = running_[i];
            ssize_t n = 1;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                n = ::read(child.fd, buffer, sizeof buffer);
                if (n > 0) child.output.append(buffer, std::size_t(n));
                if (n < 0 && errno == EINTR) n = 1;
            }
            if (n > 0) {
                still.push_back(std::move(child));
                continue;
            }
            ::close(child.fd);
            int status = 0;
            while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
            }
            ended.emplace_back(std::move(child), status);
        }
        running_ = std::move(still);
        for (const auto& [child, status] : ended)
            if (!child.killed) finished(child, status);
    }

    void finished(const Child& child, int status) {
        Level& level = levels_[child.job.level];
        if (level.finished) return;
        const std::string& out = child.output;
        if (out.rfind("error ", 0) == 0) {
            fail(level, out.substr(6));
            return;
        }
        if (out.rfind("ok ", 0) != 0) {
            std::ostringstream what;
            what << "a play ";
            if (WIFSIGNALED(status))
                what << "crashed (signal " << WTERMSIG(status) << ")";
            else
                what << "ended without an outcome (exit " << WEXITSTATUS(status) << ")";
            fail(level, what.str());
            return;
        }
        const nlohmann::json json = nlohmann::json::parse(out.substr(3), nullptr, false);
        if (child.job.candidate < 0) {
            if (!json.is_array()) {
                fail(level, "unreadable list of tappables");
                return;
            }
            for (const auto& name : json) level.tappables.push_back(name.get<std::string>());
            std::map<std::vector<std::size_t>, long> index;
            for (auto& order : tapOrders(level.tappables.size(), options_.maxPlays)) {
                Candidate c;
                c.order = std::move(order);
                if (c.order.size() > 1) {
                    const auto shorter = index.find({c.order.begin(), c.order.end() - 1});
                    if (shorter != index.end()) c.parent = shorter->second;
                }
                index[c.order] = long(level.candidates.size());
                c.maxSeconds =
                    std::min(options_.maxSeconds,
                             kFirstTap + options_.spacing * double(c.order.size() - 1) + options_.settle);
                std::string error;
                c.script = *LevelPlayer::tapsToScript(tapsText(level, c, options_.spacing), error);
                level.candidates.push_back(std::move(c));
            }
            level.listed = true;
        } else {
            Candidate& c = level.candidates[std::size_t(child.job.candidate)];
            if (!json.is_object()) {
                fail(level, "unreadable outcome");
                return;
            }
            c.outcome.won = json.value("won", false);
            c.outcome.lost = json.value("lost", false);
            c.outcome.stars = json.value("stars", 0);
            c.outcome.seconds = json.value("seconds", 0.0);
            c.outcome.unscaledSeconds = json.value("unscaledSeconds", 0.0);
            c.outcome.paused = json.value("paused", false);
            c.outcome.wonAfterLost = json.value("wonAfterLost", false);
            c.running = false;
            c.done = true;
            ++level.plays;
            level.simulated += c.outcome.seconds;
        }
        settle(level);
    }

    // Done once the scripts are in and the tap orders, taken in order, hold a 3-star win and a
    // loss, or all are in. Only that prefix counts, so the verdict does not depend on which plays
    // happened to end first.
    void settle(Level& level) {
        if (!level.listed || !level.candidates[0].done || !level.candidates[1].done) return;
        bool threeStars = false, loss = false;
        std::size_t i = 2;
        for (; i < level.candidates.size(); ++i) {
            const Candidate& c = level.candidates[i];
            if (!c.done) return;
            threeStars = threeStars || (c.outcome.won && c.outcome.stars >= 3);
            loss = loss || isLoss(level, c);
            if (threeStars && loss) {
                ++i;
                break;
            }
        }
        level.considered = i;
        finish(level);
    }

    void printFinished() {
        for (Level& level : levels_) {
            if (!level.finished) return;
            if (level.reported) continue;
            level.reported = true;
            report(level);
        }
    }

    void report(Level& level) {
        if (!level.error.empty()) {
            std::printf("%-12s FAILED: %s\n", level.name.c_str(), level.error.c_str());
            return;
        }
        const double spacing = options_.spacing;
        const Candidate* best = nullptr;
        const Candidate* loss = nullptr;
        // Tap orders first, in order, then the scripts: a script only wins the report with more stars.
        std::vector<const Candidate*> considered;
        for (std::size_t i = 2; i < level.considered; ++i) considered.push_back(&level.candidates[i]);
        considered.push_back(&level.candidates[0]);
        considered.push_back(&level.candidates[1]);
        for (const Candidate* c : considered) {
            if (c->outcome.won && (!best || c->outcome.stars > best->outcome.stars)) best = c;
            if (!loss && isLoss(level, *c)) loss = c;
        }
        std::vector<std::string> faults;
        const Candidate& win = level.candidates[0];
        const Candidate& lose = level.candidates[1];
        if (!best) faults.push_back("cannot be won");
        if (!loss) faults.push_back("cannot be lost");
        if (!win.outcome.won) faults.push_back("its winScript does not win");
        if (lose.outcome.won)
            faults.push_back("its loseScript wins");
        else if (level.scripts.loseEnds == LoseEnd::fail && !(lose.outcome.lost && !lose.outcome.paused))
            faults.push_back("its loseScript does not fail the level");
        if (best && win.outcome.won && best->outcome.stars < win.outcome.stars)
            faults.push_back("no win reaches the winScript's stars");
        // Every play made counts here, not only the ones the verdict rests on.
        for (const Candidate& c : level.candidates)
            if (c.done && c.outcome.wonAfterLost)
                faults.push_back("won after lost by " + describe(level, c, spacing));

        std::string line;
        char buffer[160];
        if (best) {
            std::snprintf(buffer, sizeof buffer, "%d stars  %s  won at %.1f s", best->outcome.stars,
                          describe(level, *best, spacing).c_str(), best->outcome.seconds);
            line += buffer;
        } else {
            line += "no win";
        }
        if (loss) {
            std::snprintf(buffer, sizeof buffer, "  lost by %s (%s at %.1f s)",
                          describe(level, *loss, spacing).c_str(), loss->outcome.lost ? "failed" : "stuck",
                          loss->outcome.seconds);
            line += buffer;
        } else {
            line += "  no loss";
        }
        std::snprintf(buffer, sizeof buffer, "  %d plays, %.0f s simulated", level.plays, level.simulated);
        line += buffer;
        if (level.known) {
            std::snprintf(buffer, sizeof buffer, " (%d longer orders ended as their shorter one)",
                          level.known);
            line += buffer;
        }
        if (!faults.empty()) {
            std::string joined;
            for (const auto& f : faults) joined += (joined.empty() ? "" : ", ") + f;
            level.error = level.map.string() + ": " + joined;
            std::printf("%-12s FAILED: %s; %s\n", level.name.c_str(), level.error.c_str(), line.c_str());
            return;
        }
        std::printf("%-12s %s\n", level.name.c_str(), line.c_str());
    }

    const Options& options_;
    std::vector<Level> levels_;
    std::vector<Child> running_;
};

}  // namespace

int main(int argc, char** argv) {
    auto options = parseArgs(argc, argv);
    if (!options) return usage();
    // Level play logs a lot at error level by design; only the outcomes matter here.
    engine::Log::setLevel(engine::LogLevel::Off);
    // Plays are stopped with SIGKILL; a closed pipe must not stop the verifier itself.
    ::signal(SIGPIPE, SIG_IGN);
    return Verifier(*options).run();
}
