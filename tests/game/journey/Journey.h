#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Invariants.h"
#include "PlayerHand.h"
#include "Screen.h"
#include "Session.h"
#include "engine/core/Vec2.h"
#include "support/RemoteDocumentServer.h"

namespace journey {

struct LaunchOptions {
    bool offline = false;
};

// What a journey did, printed when it ends (scripts/test collects the lines).
struct Figures {
    int launches = 0, taps = 0, backPresses = 0, wins = 0, failPages = 0, adsSeen = 0, adsClosed = 0;
    std::uint64_t frames = 0;
    double gameSeconds = 0;
    // Every full-screen ad in the order shown ("test ad", "rewarded test video", "house video").
    std::vector<std::string> ads;
    // House videos with and without their sound reaching the game's mixer, a second into each.
    int houseVideosHeard = 0, houseVideosSilent = 0;
};

// A player's journey through the real game: each launch starts app::Session as the binary does
// (the launch scene, this journey's own fresh data folder, the bundled remote documents served by
// a local HTTP server on 127.0.0.1, the local test ad networks with their shipped fill), headless
// in 1/60 s frames. The player acts only through SDL's event queue, in window coordinates: taps
// on what the shipped scenes and levels show, the levels' own scripts, the back key. After every
// frame the invariants are checked; the first broken one fails the journey naming the frame, the
// scene, what is shown and the level's state, and every later step returns false.
class Journey : public ::testing::Test {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

  protected:
    void SetUp() override;
    void TearDown() override;

    // A start of the game on this journey's data folder (the first one is a fresh install).
    bool launch(LaunchOptions options = {});
    // The player leaves the game; the saved state stays for the next launch.
    void quit();

    // One frame; false once the journey has failed.
    bool frame();
    bool advanceSeconds(double seconds);
    // Frames until `done` holds; false (the journey failed, naming `what`) after maxSeconds.
    bool advanceUntil(const std::function<bool()>& done, double maxSeconds, const std::string& what);

    const Screen& screen() const { return now_; }
    bool pageShown(int index) const { return now_.pageShown(index); }
    // An object of that name ("Name" or "Parent/Name") is shown.
    bool shown(std::string_view path);
    // The text of the shown Text object at that path ("" when none is shown).
    std::string text(std::string_view path);
    // A saved integer (coins, keys, progress) as the game's own store holds it.
    int saved(std::string_view key, int fallback = 0) const;
    double seconds() const { return now(); }
    app::Session& session() { return *session_; }
    app::Runtime& runtime();

    // Waits until the named button can be tapped (shown, interactable, on top, at rest), closing
    // what comes over it meanwhile (dismissInterruption), then taps its centre; fails the journey
    // when it does not click it.
    bool tap(std::string_view path, double maxWaitSeconds = 10);
    // The phone's back key.
    bool pressBack();
    // The back key on `where`, and what it must lead to within a moment.
    bool back(const std::string& where, const std::function<bool()>& leadsTo, const std::string& what);
    // The exit prompt is up: the game's exit popup, or the web view's exit page when online.
    bool exitPromptShown();
    // The first launch of a fresh install to level 1 in play: the splash and welcome page (the
    // player agrees), the loading bar, the level scene.
    bool firstLaunchToLevelOne();
    // The current level's own "winScript" or "loseScript", timed on game time from the level's start.
    bool playLevelScript(const std::string& property);
    // Plays the level's winning script and waits for its complete page.
    bool winLevel();
    // Plays the level's winning script and waits until its complete page is shown, answering what
    // comes over the game on the way.
    bool winToCompletePage();
    // Plays the level's losing script and waits for the failure to show (pre-fail or fail page).
    bool loseLevel();

    // What a player does with whatever comes up over the game, when it can be tapped: an
    // interstitial or a house video closed by its button, a rewarded video watched to its end, the
    // menu ad, the more-games panel and the rate and share prompts closed, a daily reward or coins
    // claimed. True when it tapped something. `except` is left alone (the button the player is after).
    bool dismissInterruption(std::string_view except = {});
    // advanceUntil, dismissing every interruption on the way.
    bool advanceUntilPast(const std::function<bool()>& done, double maxSeconds, const std::string& what);

    // NEXT on the complete page, as a player who has read it (its counters and coins are done) and
    // looked at a new fish it shows, who closes the prompts NEXT may bring over the page and leaves
    // the fish collection the next level may open on; true once the next level is shown.
    bool nextLevel();
    // PAUSE, then the pause page's button `button` (RetryBtn, MenuBtn, ResumeBtn).
    bool fromPausePage(const std::string& button);

    // Fails the journey with the frame and the screen.
    bool fail(const std::string& why);
    bool failed() const { return failed_; }

    testing_support::RemoteDocumentServer server;
    std::filesystem::path dataDir;
    Figures figures;
    std::uint64_t seed = 7;

  private:
    static void logSink(engine::LogLevel level, std::string_view text, void* self);
    void waitForLocalServer();
    void count(const Screen& before, const Screen& now);
    double now() const;

    std::unique_ptr<app::Session> session_;
    std::unique_ptr<PlayerHand> hand_;
    std::unique_ptr<Invariants> invariants_;
    // The invariants' longest stretches over every launch of the journey.
    std::map<std::string, double> longest_;
    Screen now_;
    std::deque<std::string> recentLog_;
    // Attempts at levels: a level shown anew (next, retry, a scene load) starts one.
    int attempt_ = 0, wonAttempt_ = -1, failedAttempt_ = -1;
    double completeShownAt_ = 0;
    double adShownAt_ = 0;
    bool adListenedTo_ = false;
    double levelStartedAt_ = 0;  // game time
    engine::Ref<engine::GameObject> level_;
    bool failed_ = false;
    bool trace_ = false;
};

}  // namespace journey
