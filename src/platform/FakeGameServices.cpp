/*
 * Logs each call by name, then runs the caller's callback before returning, with the outcome set
 * in the public flags. Score and progress reports are also stored with their arguments, whether or
 * not the player is signed in.
 */
#include "platform/FakeGameServices.h"

#include <algorithm>

namespace platform {

// Matches the whole entry, so a setDefaultLeaderboard call is counted only when the id is part of
// the text.
int FakeGameServices::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

void FakeGameServices::activate(bool log) {
    diagnosticLog = log;
    calls.push_back("activate");
}

void FakeGameServices::setDefaultLeaderboard(const std::string& leaderboardId) {
    defaultLeaderboard = leaderboardId;
    calls.push_back("setDefaultLeaderboard " + leaderboardId);
}

void FakeGameServices::answerSignIn(const Result& done) {
    // A failed attempt leaves the state as it was: a player already signed in stays so, even
    // though the callback gets false.
    if (signInSucceeds) signedIn_ = true;
    if (done) done(signInSucceeds);
}

void FakeGameServices::signInSilently(Result done) {
    calls.push_back("signInSilently");
    answerSignIn(done);
}

void FakeGameServices::signIn(Result done) {
    calls.push_back("signIn");
    answerSignIn(done);
}

void FakeGameServices::showLeaderboards() {
    calls.push_back("showLeaderboards");
}

void FakeGameServices::showAchievements() {
    calls.push_back("showAchievements");
}

void FakeGameServices::reportScore(long long score, const std::string& leaderboardId, Result done) {
    calls.push_back("reportScore");
    scoreReports.push_back({score, leaderboardId});
    if (done) done(reportsSucceed);
}

void FakeGameServices::reportProgress(const std::string& achievementId, double percent, Result done) {
    calls.push_back("reportProgress");
    progressReports.push_back({achievementId, percent});
    if (done) done(reportsSucceed);
}

}  // namespace platform
