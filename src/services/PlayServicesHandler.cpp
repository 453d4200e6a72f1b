#include "services/PlayServicesHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "platform/GameServices.h"
#include "services/ServicePlatforms.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

platform::GameServices* client() {
    return ServicePlatforms::gameServices();
}

// False without a client too, so code behind this test can use client() without checking it again.
bool signedIn() {
    return client() && client()->isSignedIn();
}

}  // namespace

void PlayServicesHandler::onCreate() {
    if (instance_ && instance_ != this) {
        // The run's handler is already there, kept from an earlier scene.
        world().destroy(&gameObject());
        return;
    }
    instance_ = this;
    const auto& settings = ServiceSettings::get();
    leaderboardId_ = settings.leaderboardId;
    if (auto* c = client()) {
        c->activate(true);
        c->setDefaultLeaderboard(leaderboardId_);
    } else {
        engine::logWarning("no game-services client: sign-in, scores and achievements are off");
    }
    engine::logInfo(LogText::playServicesAuthenticated, trueFalse(signedIn()));
    AchievementIds = settings.achievementIds;
    GameServices::setInstance(this);
    registerCommands();
}

void PlayServicesHandler::onDestroy() {
    GameServices::clearInstance(this);
    if (instance_ == this) instance_ = nullptr;
}

// The commands capture this, so each is added with the component's lifetime(). Without a UI system
// none are added, and the methods can still be called directly.
void PlayServicesHandler::registerCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    ui->commands().add(
        "PlayServices.SignIn", [this](const engine::CommandCall&) { SignIn(); }, lifetime());
    ui->commands().add(
        "PlayServices.ShowLeaderBoards", [this](const engine::CommandCall&) { ShowLeaderBoards(); },
        lifetime());
    ui->commands().add(
        "PlayServices.ShowAchievements", [this](const engine::CommandCall&) { ShowAchievements(); },
        lifetime());
}

void PlayServicesHandler::CheckAutoSignIn() {
    if (IsCheckedSignIn) return;
    engine::logInfo(LogText::autoSignInCheck);
    if (!Prefs::get(SavedKeys::IsGoogleAuthenticate)) {
        engine::logInfo(LogText::autoSignInFirstTime);
        SignIn();
    } else {
        engine::logInfo(LogText::autoSignInSilently);
        engine::logInfo(LogText::authenticatingInBackground);
        if (auto* c = client())
            c->signInSilently(&PlayServicesHandler::signInResult);
        else
            engine::logWarning("no game-services client to sign in to");
    }
    IsCheckedSignIn = true;
}

void PlayServicesHandler::SignIn() {
    engine::logInfo(LogText::signInStart);
    if (signedIn()) return;
    engine::logInfo(LogText::signInAsk);
    if (auto* c = client())
        c->signIn(&PlayServicesHandler::signInResult);
    else
        engine::logWarning("no game-services client to sign in to");
}

void PlayServicesHandler::signInResult(bool success) {
    if (!success) {
        engine::logInfo(LogText::signInFailed);
        return;
    }
    engine::logInfo(LogText::signedIn);
    Prefs::set(SavedKeys::IsGoogleAuthenticate, true);
}

void PlayServicesHandler::ShowLeaderBoards() {
    engine::logInfo(LogText::showLeaderboardsCalled);
    if (signedIn()) {
        engine::logInfo(LogText::leaderboardsShown, client()->describe());
        client()->showLeaderboards();
    } else {
        SignIn();
        engine::logInfo(LogText::cannotShowLeaderboard);
    }
}

void PlayServicesHandler::ShowAchievements() {
    engine::logInfo(LogText::showAchievementsCalled);
    if (signedIn()) {
        engine::logInfo(LogText::achievementsShown, client()->describe());
        client()->showAchievements();
    } else {
        SignIn();
        engine::logInfo(LogText::cannotShowAchievements);
    }
}

void PlayServicesHandler::Check_UnlockAchievement(int LvlNo) {
    engine::logInfo(LogText::achievementCheckLevel, LvlNo);
    const auto it = std::find(UnlockAchievementsInLvls.begin(), UnlockAchievementsInLvls.end(), LvlNo);
    if (it == UnlockAchievementsInLvls.end()) return;
    const auto i = std::size_t(it - UnlockAchievementsInLvls.begin());
    engine::logInfo(LogText::achievementCheckIndex, i);
    if (i >= AchievementIds.size()) {
        // A scene listing more levels than there are achievements.
        engine::logError("UnlockAchievementsInLvls position ", i, " has no achievement (there are ",
                         AchievementIds.size(), ")");
        return;
    }
    if (!signedIn()) return;
    client()->reportProgress(AchievementIds[i], 100.0, [](bool success) {
        engine::logInfo(LogText::achievementUnlocked, trueFalse(success));
    });
}

void PlayServicesHandler::SubmitScoreToLB(int score) {
    if (!signedIn()) return;
    client()->reportScore(score, leaderboardId_,
                          [](bool success) { engine::logInfo(LogText::scoreSubmitted, trueFalse(success)); });
}

}  // namespace game
