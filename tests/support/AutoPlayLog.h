#pragma once
// The counts the game binary's autoplayer logs: every game minute
//   "autoplay: minute 5, resident 75180 KiB, plays 6, completes 5, ..."
// and once when the run ends
//   "autoplay: stopped after 95 s, plays 6, completes 5, ..."
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "state/LogText.h"

namespace testing_support {

struct AutoPlayMinute {
    long resident = 0;  // KiB
    std::map<std::string, int> counts;
    int count(const std::string& name) const {
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
};

struct AutoPlayLog {
    std::map<int, AutoPlayMinute> minutes;
    AutoPlayMinute last;  // the counts at the end of the run
    bool stopped = false;

    static AutoPlayLog parse(const std::string& log) {
        AutoPlayLog parsed;
        const std::regex minuteLine(game::LogText::autoplayMinute +
                                    std::string(R"((\d+), resident (\d+) KiB((, [a-z ]+ \d+)+))"));
        const std::regex stoppedLine(game::LogText::autoplayStoppedAfter +
                                     std::string(R"(\d+ s((, [a-z ]+ \d+)+))"));
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, minuteLine)) {
                AutoPlayMinute& minute = parsed.minutes[std::stoi(m[1].str())];
                minute.resident = std::stol(m[2].str());
                minute.counts = counts(m[3].str());
            } else if (std::regex_search(line, m, stoppedLine)) {
                parsed.last.counts = counts(m[1].str());
                parsed.stopped = true;
            }
        }
        return parsed;
    }

    // The game minute in which a line containing `text` first appears (its minute line comes at
    // its end), or 0 when none does.
    static int minuteOfFirst(const std::string& log, const std::string& text) {
        const std::regex minuteLine(game::LogText::autoplayMinute + std::string(R"((\d+),)"));
        int minutesDone = 0;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, minuteLine))
                minutesDone = std::stoi(m[1].str());
            else if (line.find(text) != std::string::npos)
                return minutesDone + 1;
        }
        return 0;
    }

  private:
    static std::map<std::string, int> counts(const std::string& list) {
        std::map<std::string, int> out;
        const std::regex count(R"(, ([a-z ]+) (\d+))");
        for (auto it = std::sregex_iterator(list.begin(), list.end(), count); it != std::sregex_iterator();
             ++it)
            out[(*it)[1].str()] = std::stoi((*it)[2].str());
        return out;
    }
};

}  // namespace testing_support
