/*
 * Drives the real game headless, frame by frame, the way a player would, and fails the test at the
 * first thing that breaks. frame() is the centre: it lets the hand act, advances the session by
 * one step, looks at the screen again, updates the counters and asks the invariants, and the
 * waiting and tapping helpers get game time to pass through it. launch() must have succeeded
 * before any helper that needs a running game, and a later launch() starts a new session on the
 * same data folder, so progress can be followed across restarts. The first failure latches
 * failed_, after which frame() refuses to run and the helpers return false up the chain.
 */
#include "Journey.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "DesktopPlatform.h"
#include "Runtime.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levelplay/GameManager.h"
#include "platform/desktop/CurlHttpClient.h"
#include "screens/ScreenPages.h"
#include "screens/UiHandler.h"
#include "state/Prefs.h"
#include "support/LevelScript.h"

namespace journey {

namespace {

// The window's size in points, phone-shaped; the display letterboxes the 1080 x 1920 canvas in.
constexpr std::pair<int, int> kWindow{540, 960};
constexpr std::size_t kLogLinesKept = 40;
constexpr int kPreFailPage = 8;

}  // namespace

void Journey::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep the folders of runs going on side by side apart.
    dataDir = std::filesystem::temp_directory_path() /
              ("pinfish-journey-" + std::to_string(::getpid()) + "-" + test->name());
    // Empties the folder once per test, not per launch: what one launch leaves in it is there for
    // the test's next launch.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // PINFISH_JOURNEY_TRACE=1 prints every change of what is shown.
    const char* trace = std::getenv("PINFISH_JOURNEY_TRACE");
    trace_ = trace && *trace == '1';
    engine::Log::setStderr(false);
    engine::Log::setSink(&Journey::logSink, this);
    server.start();
}

// quit() comes first because it folds the last session's longest stretches into longest_, which
// the summary line prints, and because it ends the game before its server stops. The log sink
// holds a pointer to this fixture, so it is taken away before the fixture goes.
void Journey::TearDown() {
    quit();
    server.stop();
    engine::Log::setSink(nullptr, nullptr);
    engine::Log::setStderr(true);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ostringstream line;
    line << "journey: " << test->name() << ": " << figures.launches << " launches, " << figures.frames
         << " frames, " << int(figures.gameSeconds) << " s of play, " << figures.taps << " taps, "
         << figures.backPresses << " back presses, " << figures.wins << " levels won, " << figures.failPages
         << " fail pages, ads seen / closed " << figures.adsSeen << " / " << figures.adsClosed;
    char seconds[32];
    for (const auto& [what, longest] : longest_) {
        std::snprintf(seconds, sizeof seconds, "%.1f s", longest);
        line << ", " << what << " " << seconds;
    }
    std::printf("%s\n", line.str().c_str());
    // PINFISH_KEEP_JOURNEY=1 keeps the data folder (its pinfish.log) of a failed journey.
    const char* keep = std::getenv("PINFISH_KEEP_JOURNEY");
    if (HasFailure() && keep && *keep == '1') {
        std::printf("journey data folder kept: %s\n", dataDir.string().c_str());
        return;
    }
    // The overload with an error code does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

// A plain callback without an object of its own: self is the fixture handed over in SetUp(). It
// keeps just the latest lines, which fail() adds to its report.
void Journey::logSink(engine::LogLevel, std::string_view text, void* self) {
    auto& log = static_cast<Journey*>(self)->recentLog_;
    log.emplace_back(text);
    if (log.size() > kLogLinesKept) log.pop_front();
}

// Ends a running session first, so two never share the data folder. Each launch takes the next
// seed, which makes a test's launches differ from one another yet repeat alike from run to run.
// When the start fails, session_ exists without a hand or invariants; the failed_ flag set by
// fail() then stops frame() before it would use them.
bool Journey::launch(LaunchOptions options) {
    quit();
    app::AppOptions app;
    app.headless = true;
    app.windowSize = kWindow;
    app.dataDir = dataDir.string();
    app.documentHost = server.host();
    app.offline = options.offline;
    app.seed = seed++;
    app.seedGiven = true;
    session_ = std::make_unique<app::Session>(app);
    if (!session_->start()) return fail("the game did not start");
    hand_ = std::make_unique<PlayerHand>(session_->display());
    invariants_ = std::make_unique<Invariants>();
    // frame() compares each screen with the one before, so the first frame needs this look to
    // compare with.
    now_ = look(runtime());
    ++figures.launches;
    return true;
}

// May be called with nothing running, as launch() does the first time. The figures are read before
// the invariants go, and each keeps its maximum over all launches: stretches of 3.0 s and 5.5 s in
// two sessions leave 5.5 s. The hand was made on the session's display and the invariants refer to
// a game object, so both are dropped before the session.
void Journey::quit() {
    if (invariants_) {
        for (const auto& [what, longest] : invariants_->figures())
            longest_[what] = std::max(longest_[what], longest);
        invariants_.reset();
    }
    hand_.reset();
    session_.reset();
    level_ = {};
}

app::Runtime& Journey::runtime() {
    return session_->runtime();
}

// Unscaled seconds of the session's own clock, on which waits and taps are timed. Level scripts
// run on the scaled time() instead. Needs a session.
double Journey::now() const {
    return session_->clock().unscaledTime();
}

void Journey::waitForLocalServer() {
    // The local server answers in well under a frame; waiting for it here keeps every run's
    // frames alike whatever the machine's load. This waits on the server, not on game time.
    auto& http = session_->platform().http();
    // Wall-clock time, as game time stands still here. If the server has not answered after 2 s
    // the frame runs anyway with its requests still pending.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        http.poll();
        if (http.pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Runs one step. The order matters: the hand acts before the advance so its input belongs to this
// frame, the old screen is copied before now_ is replaced, and the attempt is updated before
// count(), which stamps wins and losses with it.
bool Journey::frame() {
    if (failed_ || !session_) return false;
    waitForLocalServer();
    hand_->beforeFrame(now(), session_->clock().time());
    const double before = now();
    session_->advance(kFrame);
    const Screen previous = now_;
    now_ = look(runtime());
    ++figures.frames;
    figures.gameSeconds += session_->clock().unscaledTime() - before;

    // Each new level object is a new attempt, a retry of the same level included. A frame without
    // a level changes nothing, so the last attempt keeps its number and start time. The start is
    // taken in scaled game time, since the scripts are played against it.
    engine::GameObject* level =
        game::GameManager::instance() ? game::GameManager::instance()->currentLevelObject().get() : nullptr;
    if (level && level != level_.get()) {
        level_ = engine::Ref<engine::GameObject>(level);
        levelStartedAt_ = session_->clock().time();
        ++attempt_;
    }
    count(previous, now_);
    if (trace_ && !now_.looksLike(previous))
        std::printf("journey trace: frame %llu, %.2f s: %s\n",
                    static_cast<unsigned long long>(figures.frames), now(), now_.describe().c_str());
    if (!hand_->error().empty()) return fail(hand_->error());
    if (auto broken = invariants_->afterFrame(runtime(), runtime().input(), previous, now_, now() - before))
        return fail(*broken);
    // Destroys the session, so it comes after everything in this frame that reads it.
    if (session_->quitRequested()) quit();
    return true;
}

// Counts changes between two screens, so a page that stays up for many frames counts once. The
// parameter now hides the method of that name, hence this->now() below.
void Journey::count(const Screen& before, const Screen& now) {
    auto newly = [&](int page) {
        return now.scene == game::UiHandler::GameSceneName && now.pageShown(page) && !before.pageShown(page);
    };
    if (newly(game::GameManager::kLevelCompletePage)) {
        ++figures.wins;
        wonAttempt_ = attempt_;
        completeShownAt_ = this->now();
    }
    if (newly(game::GameManager::kLevelFailPage)) ++figures.failPages;
    // Either page marks the attempt as lost, which is what loseLevel() waits for, but only the
    // fail page itself counts in figures.failPages.
    if (newly(game::GameManager::kLevelFailPage) || newly(kPreFailPage)) failedAttempt_ = attempt_;
    // An ad counts from no ad to some ad. One that replaces another without a frame between them
    // is part of the same showing.
    if (!now.fullScreenAd.empty() && before.fullScreenAd.empty()) {
        ++figures.adsSeen;
        figures.ads.push_back(now.fullScreenAd);
        adShownAt_ = this->now();
        adListenedTo_ = false;
    }
    // Listens once per showing, in the first frame at least 1 s after the ad came up, and files
    // the video under heard or silent by whether any audio stream exists then.
    if (now.fullScreenAd == "house video" && !adListenedTo_ && this->now() >= adShownAt_ + 1.0) {
        adListenedTo_ = true;
        auto* audio = runtime().engine().system<engine::AudioSubsystem>();
        ++(audio && audio->audio().streamCount() > 0 ? figures.houseVideosHeard : figures.houseVideosSilent);
    }
    if (now.fullScreenAd.empty() && !before.fullScreenAd.empty()) ++figures.adsClosed;
}

// Returns false in every case so that callers can write "return fail(...)". Just the first call
// reports; later ones come from helpers giving up after it and would bury the cause. ADD_FAILURE
// does not leave the test function, so tests have to heed the returned false.
bool Journey::fail(const std::string& why) {
    if (failed_) return false;
    failed_ = true;
    std::ostringstream out;
    out << "journey broken at frame " << figures.frames;
    if (session_)
        out << " (" << session_->clock().unscaledTime() << " s since launch " << figures.launches << ")";
    out << ": " << why << "\n  screen: " << now_.describe() << "\n  latest log lines:\n";
    for (const auto& line : recentLog_) out << "    " << line << "\n";
    ADD_FAILURE() << out.str();
    return false;
}

bool Journey::advanceSeconds(double seconds) {
    if (!session_) return false;
    // The small slack absorbs rounding in the summed frame times; without it a sum that lands a
    // hair short of the end would cost one more frame.
    const double end = now() + seconds - 1e-9;
    while (now() < end)
        if (!frame()) return false;
    return true;
}

// The condition is tested before the time limit and before any frame: one that already holds costs
// no frame, and one that comes true in the last frame still counts. Running out of time fails the
// whole journey, so this is no way to probe for something that may not come.
bool Journey::advanceUntil(const std::function<bool()>& done, double maxSeconds, const std::string& what) {
    if (!session_) return fail("no game running while waiting for " + what);
    const double end = now() + maxSeconds;
    while (!done()) {
        if (now() >= end) return fail("waited " + std::to_string(int(maxSeconds)) + " s for " + what);
        if (!frame()) return false;
    }
    return true;
}

// Closes at most one thing per call and returns true only if that tap went through. False means
// either that nothing was there to close or that the tap failed, which failed_ tells apart. The
// name in except is a bare button name; tap() passes its own target so that it does not start a
// second tap on the button it is waiting for.
bool Journey::dismissInterruption(std::string_view except) {
    // In the order a player would: the topmost things first.
    static const char* const kClosers[] = {"TestAdClose",    "GameAdCloseBtn", "MenuAdCloseBtn",
                                           "RateLaterBtn",   "ShareCloseBtn",  "DailyClaimBtn1",
                                           "DailyClaimBtn2", "DailyClaimBtn3", "CoinsClaimBtn",
                                           "MGCloseBtn",     "ExitNoBtn",      "StayBtn"};
    // A rewarded video is watched to its end; it closes by itself.
    if (now_.fullScreenAd == "rewarded test video") return false;
    // A closer that can be tapped but does not come to rest within the limit fails the journey.
    for (const char* name : kClosers)
        if (name != except && now_.canTap(name)) return tap(name, 1);
    return false;
}

// Like advanceUntil(), but closes popups and ads on the way. The condition is tested first, so a
// page being waited for is not closed before it is noticed. A dismissal runs frames of its own,
// and their time counts towards maxSeconds.
bool Journey::advanceUntilPast(const std::function<bool()>& done, double maxSeconds,
                               const std::string& what) {
    if (!session_) return fail("no game running while waiting for " + what);
    const double end = now() + maxSeconds;
    while (!done()) {
        if (now() >= end) return fail("waited " + std::to_string(int(maxSeconds)) + " s for " + what);
        // The condition may tap things itself, as nextLevel()'s does, and so may have failed the
        // journey.
        if (failed_) return false;
        if (!dismissInterruption() && !frame()) return false;
    }
    return true;
}

std::string Journey::text(std::string_view path) {
    engine::GameObject* object = session_ ? findShown(runtime(), path) : nullptr;
    auto* label = object ? object->getComponent<engine::Text>() : nullptr;
    return label && object->activeInHierarchy() ? label->text : std::string();
}

int Journey::saved(std::string_view key, int fallback) const {
    return game::Prefs::getInt(key, fallback);
}

bool Journey::firstLaunchToLevelOne() {
    return launch() && advanceUntil([&] { return shown("WelcomePage"); }, 8, "the welcome page") &&
           tap("WelcomeAcceptBtn") &&
           advanceUntil([&] { return screen().scene == "MainGame_New" && screen().playing(); }, 15,
                        "level 1 in play");
}

// Expects the complete page to be up, with completeShownAt_ set by count(). The attempt number is
// noted before NEXT is tapped, because its change is the sign that the new level exists. If the
// page showed at 100 s and NEXT can be tapped at 103 s, the tap still waits until 107 s.
bool Journey::nextLevel() {
    // The page's score, coins and time have counted up and the coins are in 6.5 s after it showed.
    constexpr double kPageRead = 7.0;
    const int attempt = attempt_;
    // What comes over the page (the menu house ad, a prompt) is closed first; a new fish is looked
    // at in the collection and left again.
    const bool ready = advanceUntilPast(
        [&] {
            if (now_.canTap("SeeFishBtn") && tap("SeeFishBtn")) tap("FishCollectionPage/FishBackBtn");
            return now() >= completeShownAt_ + kPageRead && now_.canTap("NextBtn");
        },
        20, "NEXT on the complete page");
    if (!ready || !tap("LevelCompletePage/NextBtn")) return false;
    constexpr int kFishes = game::ScreenPages::kFishCollectionPage;
    // A prompt NEXT brings (share, then its coins) comes over this page; the next level follows it.
    if (!advanceUntilPast([&] { return attempt_ != attempt; }, 15, "NEXT to show the next level") ||
        !advanceUntilPast([&] { return pageShown(0) || pageShown(kFishes); }, 3,
                          "the next level or the fish collection"))
        return false;
    // The new level already exists under the collection, so its game time may have run on;
    // playLevelScript() starts it again if it is too late for the script.
    if (pageShown(kFishes) && !tap("FishCollectionPage/FishBackBtn")) return false;
    return advanceUntil([&] { return pageShown(0); }, 3, "the next level's display");
}

bool Journey::fromPausePage(const std::string& button) {
    return tap("InGamePage/PauseBtn") && tap("PausePage/" + button);
}

// Looks at the live objects, not at the last screen, and tells only that the object is active, not
// that it can take a tap.
bool Journey::shown(std::string_view path) {
    engine::GameObject* object = session_ ? findShown(runtime(), path) : nullptr;
    return object && object->activeInHierarchy();
}

// Waits until the button can be tapped and rests, taps its centre, then checks that the button's
// click count moved. The last part of the path is the bare name: "LevelCompletePage/NextBtn" has
// its slash at index 17, so the name is "NextBtn" from index 18; a path without a slash is the
// name itself.
bool Journey::tap(std::string_view path, double maxWaitSeconds) {
    const std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    engine::GameObject* target = nullptr;
    // A player taps a button that has come to rest (popups slide and grow in).
    constexpr double kStill = 0.2;
    std::optional<engine::Vec2> lastCentre;
    double stillSince = now();
    const bool ready = advanceUntil(
        [&] {
            // A player closes what came over the button first.
            if (!std::any_of(now_.tappable.begin(), now_.tappable.end(),
                             [&](const Tappable& t) { return t.name == name; }))
                dismissInterruption(name);
            // Looked up again on each try, after any dismissal, as frames have run since and the
            // object may be another one. The match below is by object, so a button of the same
            // name on another page is not taken for it.
            target = findShown(runtime(), path);
            const auto it = std::find_if(now_.tappable.begin(), now_.tappable.end(), [&](const Tappable& t) {
                return t.button && &t.button->gameObject() == target;
            });
            if (it == now_.tappable.end()) {
                lastCentre.reset();
                return false;
            }
            // The centre is compared with the last recorded one, not with the previous frame's, so
            // a slow drift is noticed too: at 0.2 pixels a frame the third frame is 0.6 away and
            // starts the 0.2 s of rest afresh.
            if (!lastCentre || std::abs(lastCentre->x - it->centre.x) > 0.5f ||
                std::abs(lastCentre->y - it->centre.y) > 0.5f) {
                lastCentre = it->centre;
                stillSince = now();
            }
            return now() - stillSince >= kStill - 1e-9;
        },
        maxWaitSeconds + kStill, "the button " + std::string(path) + " to take a tap");
    if (!ready) return false;
    engine::Button* button = target->getComponent<engine::Button>();
    // The click may remove the button with its page, so after the two frames it is reached only
    // through this reference. If it is gone, the tap is taken as done.
    engine::Ref<engine::Button> pressed(button);
    const auto clicks = button->clickCount();
    for (const Tappable& t : now_.tappable)
        if (t.button == button) hand_->tap(t.centre, now());
    ++figures.taps;
    // The press and the release, a frame each.
    if (!frame() || !frame()) return false;
    if (pressed && pressed->clickCount() == clicks)
        return fail("the tap on " + std::string(path) + " did not click it (something came over it)");
    return true;
}

bool Journey::pressBack() {
    hand_->pressKey(SDLK_AC_BACK, now());
    ++figures.backPresses;
    return frame() && frame();
}

// The time limit is the one the back-key invariant uses; here it starts after the two frames of
// the press.
bool Journey::back(const std::string& where, const std::function<bool()>& leadsTo, const std::string& what) {
    return pressBack() &&
           advanceUntil(leadsTo, kBackAnswersWithinSeconds, "back on " + where + " to " + what);
}

bool Journey::exitPromptShown() {
    return shown("ExitPopup/ExitInNoNet") || shown("GameServices/ExitPage");
}

// Queues the script and returns before it has played out, so the caller must run frames until the
// hand is no longer busy. All its actions are added to figures.taps at once.
bool Journey::playLevelScript(const std::string& property) {
    engine::GameObject* level = level_.get();
    if (!level) return fail("no level shown to play its " + property);
    const std::string text = testing_support::levelMapProperty(level->name(), property);
    std::string error;
    auto script = engine::InputScript::parse(text, level->name() + " " + property, error);
    if (!script || script->actions().empty())
        return fail(level->name() + " has no " + property + ": " + error);
    // The scripts are timed from the level's start on its game time, as the level tools play them.
    // A level that started under a page (the fish collection after a next) is started again from
    // the pause page.
    if (session_->clock().time() > levelStartedAt_ + script->actions().front().time - 0.1) {
        // Reached when less than 0.1 s is left before the first action. With a start at 30.0 s and
        // a first action at 1.5 s, that is any time after 31.4 s. frame() sets levelStartedAt_
        // anew for the restarted level, and the level pointer must be read again because the retry
        // made a new object.
        const int attempt = attempt_;
        if (!tap("PauseBtn") || !tap("PausePage/RetryBtn") ||
            !advanceUntil([&] { return attempt_ != attempt; }, 5, "the level to start again"))
            return false;
        level = level_.get();
    }
    engine::Ref<engine::GameObject> played(level);
    // The script can name an object in place of a point; this finds it in the level and gives its
    // place on the canvas. It outlives this call, so it holds its own reference to the level and
    // yields nothing once the level, the object or the camera is gone.
    hand_->playOnGameTime(*script, levelStartedAt_,
                          [played](std::string_view name) -> std::optional<engine::Vec2> {
                              engine::GameObject* object = played ? played->findDescendant(name) : nullptr;
                              engine::Camera* camera = engine::Camera::main();
                              if (!object || !camera) return std::nullopt;
                              return camera->worldToCanvas(object->transform().position());
                          });
    figures.taps += int(script->actions().size());
    return true;
}

bool Journey::winLevel() {
    const int level = now_.level;
    if (!playLevelScript("winScript")) return false;
    // Read after playLevelScript(), which may have restarted the level and so raised the number;
    // an earlier copy would wait for the win of an abandoned attempt.
    const int attempt = attempt_;
    // wonAttempt_ stays set once the page has shown, so this holds even if something covers the
    // page while the hand finishes the script.
    return advanceUntil([&] { return wonAttempt_ == attempt && !hand_->busy(); }, 40,
                        "level " + std::to_string(level) + "'s complete page after its winning script");
}

// Unlike winLevel(), closes what comes up on the way and returns as soon as the complete page is
// up, without waiting for the hand to finish.
bool Journey::winToCompletePage() {
    const int level = now_.level;
    return playLevelScript("winScript") &&
           advanceUntilPast([&] { return pageShown(game::GameManager::kLevelCompletePage); }, 40,
                            "level " + std::to_string(level) + "'s complete page");
}

// Satisfied by the pre-fail page as well as the fail page, so the caller may find either one
// showing.
bool Journey::loseLevel() {
    const int level = now_.level;
    if (!playLevelScript("loseScript")) return false;
    const int attempt = attempt_;
    return advanceUntil([&] { return failedAttempt_ == attempt && !hand_->busy(); }, 40,
                        "level " + std::to_string(level) + "'s failure after its losing script");
}

}  // namespace journey
