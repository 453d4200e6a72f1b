#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace app {

class Runtime;

// Plays the level scene by itself (the --autoplay flag), for the kill and soak runs: each level
// from its start with its own winning or losing script, picked by seeded random numbers, or now
// and then a visit of the pause page and the fish collection and a retry from the pause page; a
// retry after a fail, the chest page when three keys are in, next after a complete. The last level is only
// lost and retried. Every game minute it logs one "autoplay:" line with its counts and the resident memory.
class AutoPlayer {
  public:
    struct Counts {
        int plays = 0, completes = 0, fails = 0, stuck = 0, retries = 0, chests = 0, pauses = 0,
            fishPages = 0;
    };

    // reportFd >= 0 gets a line "autoplay complete LEVEL" as each level-complete page shows.
    AutoPlayer(Runtime& runtime, std::uint64_t seed, int reportFd = -1);

    // Once per frame, after the frame has advanced.
    void afterFrame();

    const Counts& counts() const { return counts_; }
    // The resident set of this process in KiB (0 where it cannot be read).
    static long residentKiB();

  private:
    struct Step {
        double wait;                // unscaled seconds after the step before
        std::string what;           // for the log
        std::function<bool()> act;  // false: not possible yet, tried again on later frames
    };

    double now() const;
    bool tap(const std::string& uiName);
    bool pageShown(int index) const;
    bool levelReady() const;
    void then(double wait, std::string what, std::function<bool()> act);
    void planPlay();
    void planComplete();
    void planRetry(bool fromPause);
    void unblock();
    void logMinute();

    Runtime& runtime_;
    std::mt19937_64 random_;
    int reportFd_;
    std::deque<Step> steps_;
    double stepDue_ = 0;
    double stepTriedSince_ = -1;
    bool playing_ = false;  // a script is on and its end has not been seen
    double playStart_ = 0;
    int completesBefore_ = 0;
    double idleSince_ = 0;
    int closer_ = 0;
    long nextMinute_ = 1;
    Counts counts_;
    engine::Ref<engine::GameObject> lastLevel_;  // the level the current attempt is on
};

}  // namespace app
