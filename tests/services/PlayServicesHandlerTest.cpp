// Sign-in, screens, achievements and scores through the game-services client, with their log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "orchestration/AdManagerHooks.h"
#include "services/PlayServicesHandler.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"

namespace {

using game::PlayServicesHandler;
using game::Prefs;
using game::SavedKeys::IsGoogleAuthenticate;
namespace LogText = game::LogText;

// The tests drive the handler against a fake client, `games`, and compare two records: the calls
// that reached the client and the log lines written. The lines are compared in order, so moving a
// log call in the handler can fail a test.
class PlayServicesHandlerTest : public services_test::ServicesFixture {
  protected:
    // The position of a level in this list is the index of its achievement. The levels are
    // captured by reference, so the callback has to run before make returns.
    PlayServicesHandler* handler(std::vector<int> levels = {5, 10, 15}) {
        return make<PlayServicesHandler>(
            [&](PlayServicesHandler& h) { h.UnlockAchievementsInLvls = levels; });
    }
    // The lines written since `from`.
    std::vector<std::string> linesFrom(std::size_t from) const {
        // `from` is the log size noted before the action under test. The cast is there because
        // iterator arithmetic is signed. If nothing was written since, the result is empty.
        return {log.lines.begin() + long(from), log.lines.end()};
    }
};

TEST_F(PlayServicesHandlerTest, StartingActivatesTheClientAndFillsTheIdentifiers) {
    game::ServiceSettings settings;
    settings.leaderboardId = "CgkIleaderboardXYZ";
    settings.achievementIds[3] = "CgkIachievement004";
    // The override has to be in force before handler() runs, because the identifiers are taken
    // over while the handler starts.
    game::ServiceSettings::override(settings);
    games.setSignedIn(true);
    auto* h = handler();
    EXPECT_EQ(PlayServicesHandler::instance(), h);
    EXPECT_TRUE(games.diagnosticLog);
    // Activation has to be the client's first call. at() throws on an empty list, where operator[]
    // would be undefined.
    EXPECT_EQ(games.calls.at(0), "activate");
    EXPECT_EQ(games.defaultLeaderboard, "CgkIleaderboardXYZ");
    EXPECT_TRUE(log.has(LogText::playServicesAuthenticated + std::string("True")));
    EXPECT_EQ(h->AchievementIds[3], "CgkIachievement004");
    // Being signed in already at the start doesn't count as the run's automatic check, so
    // CheckAutoSignIn may still run once.
    EXPECT_FALSE(h->IsCheckedSignIn);
}

TEST_F(PlayServicesHandlerTest, AutomaticSignInFollowsTheSavedKeyAndRunsOncePerRun) {
    struct Case {
        const char* what;
        bool signedInBefore;
        bool succeeds;
        std::vector<std::string> lines;
        std::string call;
        bool savedAfter;
    };
    // The saved key chooses the path: false asks the player, true signs in silently. A successful
    // first sign-in saves true. A failed silent one leaves true in place, so a later run would try
    // silently again.
    const std::vector<Case> cases = {
        {"first sign-in succeeds",
         false,
         true,
         {LogText::autoSignInCheck, LogText::autoSignInFirstTime, LogText::signInStart, LogText::signInAsk,
          LogText::signedIn},
         "signIn",
         true},
        {"first sign-in fails",
         false,
         false,
         {LogText::autoSignInCheck, LogText::autoSignInFirstTime, LogText::signInStart, LogText::signInAsk,
          LogText::signInFailed},
         "signIn",
         false},
        {"signed in before: silent",
         true,
         true,
         {LogText::autoSignInCheck, LogText::autoSignInSilently, LogText::authenticatingInBackground,
          LogText::signedIn},
         "signInSilently",
         true},
        {"signed in before, silent sign-in fails",
         true,
         false,
         {LogText::autoSignInCheck, LogText::autoSignInSilently, LogText::authenticatingInBackground,
          LogText::signInFailed},
         "signInSilently",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the true saved by the first case would send the second one down the silent
        // path.
        Prefs::deleteKey(IsGoogleAuthenticate.name);
        // Assigning in place empties the recorded calls and the signed-in state while the object
        // keeps its address, so pointers to it stay valid.
        games = {};
        if (c.signedInBefore) Prefs::set(IsGoogleAuthenticate, true);
        games.signInSucceeds = c.succeeds;
        auto* h = handler();
        // Taken after handler() so that the lines written at the start are left out of the
        // comparison.
        const std::size_t from = log.lines.size();
        h->CheckAutoSignIn();
        EXPECT_EQ(linesFrom(from), c.lines);
        EXPECT_EQ(games.count(c.call), 1);
        // The sum shows that the other kind of sign-in was not tried as well, for instance as a
        // fallback after a failure.
        EXPECT_EQ(games.count("signIn") + games.count("signInSilently"), 1);
        EXPECT_EQ(Prefs::get(IsGoogleAuthenticate), c.savedAfter);
        EXPECT_TRUE(h->IsCheckedSignIn);

        const std::size_t again = log.lines.size();
        // IsCheckedSignIn is now true, so the second call returns before its first log line, even
        // when the first attempt failed.
        h->CheckAutoSignIn();
        EXPECT_EQ(log.lines.size(), again) << "a second automatic sign-in in the same run";
        EXPECT_EQ(games.count("signIn") + games.count("signInSilently"), 1);
        // The handler has to be gone before the next case makes its own; otherwise the new one
        // would be a later copy and give way to it.
        world().destroyImmediate(&h->gameObject());
    }
}

TEST_F(PlayServicesHandlerTest, SignInStopsWhenAlreadySignedIn) {
    games.setSignedIn(true);
    auto* h = handler();
    const std::size_t from = log.lines.size();
    h->SignIn();
    // The start line is written before the signed-in check, so it appears even though the player
    // isn't asked.
    EXPECT_EQ(linesFrom(from), std::vector<std::string>{LogText::signInStart});
    EXPECT_EQ(games.count("signIn"), 0);
}

TEST_F(PlayServicesHandlerTest, ScreensOpenWhenSignedInAndOtherwiseStartASignIn) {
    struct Case {
        bool leaderboard;
        bool signedIn;
        std::vector<std::string> lines;
        std::string call;
    };
    // A press while signed out starts a sign-in, but the screen stays closed even when that
    // sign-in succeeds: the "cannot show" line follows the signed-in line. The player has to press
    // again.
    const std::vector<Case> cases = {
        {true,
         true,
         {LogText::showLeaderboardsCalled, LogText::leaderboardsShown + std::string("FakeGameServices")},
         "showLeaderboards"},
        {true,
         false,
         {LogText::showLeaderboardsCalled, LogText::signInStart, LogText::signInAsk, LogText::signedIn,
          LogText::cannotShowLeaderboard},
         "signIn"},
        {false,
         true,
         {LogText::showAchievementsCalled, LogText::achievementsShown + std::string("FakeGameServices")},
         "showAchievements"},
        {false,
         false,
         {LogText::showAchievementsCalled, LogText::signInStart, LogText::signInAsk, LogText::signedIn,
          LogText::cannotShowAchievements},
         "signIn"},
    };
    // One handler serves all four cases, so the recorded calls and the signed-in state are set
    // anew in the loop. The second case signs the client in, which would otherwise leak into later
    // ones.
    auto* h = handler();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.leaderboard ? "leaderboard" : "achievements") +
                     (c.signedIn ? " signed in" : " signed out"));
        games.calls.clear();
        games.setSignedIn(c.signedIn);
        const std::size_t from = log.lines.size();
        c.leaderboard ? h->ShowLeaderBoards() : h->ShowAchievements();
        EXPECT_EQ(linesFrom(from), c.lines);
        // Comparing the whole list also proves that no screen was opened after the sign-in.
        EXPECT_EQ(games.calls, std::vector<std::string>{c.call});
    }
}

TEST_F(PlayServicesHandlerTest, AchievementsFollowTheLevelsFirstPosition) {
    struct Case {
        int level;
        bool signedIn;
        bool reportsSucceed;
        int reportedIndex;  // -1: nothing reported
        std::vector<std::string> lines;
    };
    // The log shows how far a check got. Level 10 is at position 1 of the list, so its index is
    // logged before the signed-in test. Level 7 isn't listed and stops after the level line. The
    // unlocked line needs a report and carries its outcome.
    const std::vector<Case> cases = {
        {10,
         true,
         true,
         1,
         {LogText::achievementCheckLevel + std::string("10"),
          LogText::achievementCheckIndex + std::string("1"),
          LogText::achievementUnlocked + std::string("True")}},
        // Listed at positions 0 and 3: the first one counts.
        {5,
         true,
         true,
         0,
         {LogText::achievementCheckLevel + std::string("5"),
          LogText::achievementCheckIndex + std::string("0"),
          LogText::achievementUnlocked + std::string("True")}},
        {20,
         true,
         false,
         4,
         {LogText::achievementCheckLevel + std::string("20"),
          LogText::achievementCheckIndex + std::string("4"),
          LogText::achievementUnlocked + std::string("False")}},
        {7, true, true, -1, {LogText::achievementCheckLevel + std::string("7")}},
        {10,
         false,
         true,
         -1,
         {LogText::achievementCheckLevel + std::string("10"),
          LogText::achievementCheckIndex + std::string("1")}},
    };
    // Level 5 is listed twice on purpose, and level 20 at position 4 shows that the index counts
    // the duplicate entry too.
    auto* h = handler({5, 10, 15, 5, 20});
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        games.progressReports.clear();
        games.setSignedIn(c.signedIn);
        games.reportsSucceed = c.reportsSucceed;
        const std::size_t from = log.lines.size();
        h->Check_UnlockAchievement(c.level);
        EXPECT_EQ(linesFrom(from), c.lines);
        // A negative index marks the two cases that stop early: the unlisted level and the
        // signed-out player.
        if (c.reportedIndex < 0) {
            EXPECT_TRUE(games.progressReports.empty());
        } else {
            ASSERT_EQ(games.progressReports.size(), 1u);
            EXPECT_EQ(games.progressReports[0].achievementId,
                      h->AchievementIds[std::size_t(c.reportedIndex)]);
            // An unlock is reported as full progress in one step.
            EXPECT_EQ(games.progressReports[0].percent, 100.0);
        }
    }
}

TEST_F(PlayServicesHandlerTest, ALevelListedPastTheTenAchievementsUnlocksNothing) {
    // Level 11 is at position 10, one past index 9, the last of the ten achievements. The handler
    // has to test the position before it reads AchievementIds.
    auto* h = handler({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    games.setSignedIn(true);
    h->Check_UnlockAchievement(11);
    EXPECT_TRUE(games.progressReports.empty());
    EXPECT_TRUE(log.contains("has no achievement"));
}

TEST_F(PlayServicesHandlerTest, ScoresGoToTheLeaderboardOnlyWhenSignedIn) {
    auto* h = handler();
    // Signed out, the score is dropped without a report or a log line. It isn't kept for later
    // either: after the sign-in below, the reports begin with the second call's 120.
    h->SubmitScoreToLB(120);
    EXPECT_TRUE(games.scoreReports.empty());
    EXPECT_FALSE(log.contains(LogText::scoreSubmitted));

    games.setSignedIn(true);
    h->SubmitScoreToLB(120);
    games.reportsSucceed = false;
    h->SubmitScoreToLB(90);
    // No override is set in this test, so the handler reports to the built-in identifier.
    const auto id = game::ServiceSettings{}.leaderboardId;
    // The refused 90 is listed too, because the fake records a report whatever its outcome. The
    // difference shows in the log lines.
    EXPECT_EQ(games.scoreReports,
              (std::vector<platform::FakeGameServices::ScoreReport>{{120, id}, {90, id}}));
    EXPECT_EQ(log.count(LogText::scoreSubmitted + std::string("True")), 1);
    EXPECT_EQ(log.count(LogText::scoreSubmitted + std::string("False")), 1);
}

TEST_F(PlayServicesHandlerTest, ALaterCopyRemovesItselfAndLeavesTheRunsHandler) {
    auto* first = handler();
    // Sets IsCheckedSignIn on the first handler, so that the check below can tell whether the copy
    // disturbed its state.
    first->CheckAutoSignIn();
    auto* copy = handler();
    // The copy's removal is given a step to take effect before the world is searched by name.
    step();
    EXPECT_EQ(PlayServicesHandler::instance(), first);
    EXPECT_TRUE(first->IsCheckedSignIn);
    // The copy has to give way before it activates the client a second time.
    EXPECT_EQ(games.count("activate"), 1);
    EXPECT_EQ(world().find("Services"), &first->gameObject());
    (void)copy;
    EXPECT_EQ(game::AdManagerHooks::services(), first);
    world().destroyImmediate(&first->gameObject());
    // Once the handler is destroyed the hook gives null and not a pointer to a dead object, so its
    // callers have to test for null.
    EXPECT_EQ(game::AdManagerHooks::services(), nullptr);
}

TEST_F(PlayServicesHandlerTest, WithoutAClientNothingIsCalledAndTheGameGoesOn) {
    // The null client stays in place for the whole test, from the handler's start through all four
    // requests.
    app::InstalledServices noClient{[](app::Services& s) { s.gameServices = nullptr; }};
    auto* h = handler();
    h->CheckAutoSignIn();
    h->ShowLeaderBoards();
    h->Check_UnlockAchievement(5);
    h->SubmitScoreToLB(10);
    // Without a client the handler counts as not authenticated, so its start line ends in "False"
    // and requests take the signed-out path.
    EXPECT_TRUE(log.has(LogText::playServicesAuthenticated + std::string("False")));
    EXPECT_TRUE(log.has(LogText::cannotShowLeaderboard));
    EXPECT_TRUE(games.calls.empty());
}

}  // namespace
