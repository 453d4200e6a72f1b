#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "Interruptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace app {

class Runtime;

// Plays the game by itself (the --autoplay flag), for the kill and soak runs, from any scene a
// session shows. Levels: each from its start with its own winning or losing script, picked by
// seeded random numbers, or now and then a visit of the pause page and the fish collection and a
// retry from the pause page; a failure's continue offer is now and then taken (a rewarded video),
// else declined, and the fail page retried or now and then skipped; the chest page when three keys
// are in, next after a complete. What comes over the game (ads, prompts, the welcome page, a new
// fish, the end page) is answered by Interruptions, and the menu's level map starts a level again.
// Every game minute it logs one "autoplay:" line with its counts and the resident memory, and one
// more when it stops.
class AutoPlayer {
  public:
    struct Counts {
        int plays = 0, completes = 0, fails = 0, stuck = 0, retries = 0, chests = 0, pauses = 0,
            fishPages = 0, continues = 0, skips = 0, replays = 0;
    };

    // reportFd >= 0 gets a line "autoplay complete LEVEL" as each level-complete page shows.
    AutoPlayer(Runtime& runtime, std::uint64_t seed, int reportFd = -1);
    ~AutoPlayer();

    // Once per frame, after the frame has advanced.
    void afterFrame();

    const Counts& counts() const { return counts_; }
    const Interruptions::Counts& interruptions() const { return interruptions_.counts(); }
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
    // afterFrame's parts: a new attempt when another level is on, the plan's next step, and what
    // ends the attempt being played.
    bool levelStarted(double t);
    void runStep(double t);
    void watchPlay(double t);
    void reportComplete();
    void then(double wait, std::string what, std::function<bool()> act);
    void hold(double seconds);
    void planPlay();
    void planComplete();
    void planRetry(bool fromPause);
    void planFailure();
    void planMenu();
    void unblock();
    std::string countsText() const;
    void logMinute();

    Runtime& runtime_;
    std::mt19937_64 random_;
    int reportFd_;
    Interruptions interruptions_;
    std::deque<Step> steps_;
    double stepDue_ = 0;
    double stepTriedSince_ = -1;
    double lastFrame_ = 0;
    bool playing_ = false;  // a script is on and its end has not been seen
    double playStart_ = 0;
    int completesBefore_ = 0;
    double idleSince_ = 0;
    int closer_ = 0;
    long nextMinute_ = 1;
    bool replayNext_ = false;  // the next level to start was picked on the level map
    Counts counts_;
    engine::Ref<engine::GameObject> lastLevel_;  // the level the current attempt is on
};

}  // namespace app
