// Link-outs (share, the maker's social and store pages, policy and terms) and the forwards to the
// game services, the house-ad panels, the web-view plug-in and the push scene.
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "orchestration/AdManager.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/MoreGamesHandler.h"
#include "platform/LinkOpener.h"
#include "platform/PhoneBridge.h"
#include "services/Links.h"
#include "services/PlayServicesHandler.h"
#include "services/ServicePlatforms.h"
#include "services/WebViewController.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
// Passed as the delay for both the share reward and the follow rewards.
constexpr float kSocialRewardDelay = 2;
constexpr const char* kPushScene = "PushController";
}  // namespace

// True only when Links::open accepted the address. The first argument merely labels the log lines.
bool AdManager::openLink(const std::string& what, const std::string& url) {
    // Tested before anything is handed to the platform, so an address of another kind never
    // reaches Links::open.
    if (!platform::isWebLink(url)) {
        engine::logError(what, ": not a web link, not opened: \"", url, "\"");
        return false;
    }
    if (!Links::open(url)) {
        engine::logWarning(what, ": the link could not be opened: ", url);
        return false;
    }
    return true;
}

// --- Share.

void AdManager::FacebookShare(int rewardCoins) {
    engine::logInfo("------ FacebookShare url=", settings.ShareUrl);
    // The link goes straight to the bridge and not through openLink, so the web-link test is made
    // here as well. A failed test or a missing bridge is logged, and the method still goes on to
    // the reward.
    if (!platform::isWebLink(settings.ShareUrl)) {
        engine::logError("FacebookShare: the share link is not a web link: \"", settings.ShareUrl, "\"");
    } else if (auto* bridge = ServicePlatforms::bridge()) {
        bridge->share(settings.ShareDesc, settings.ShareUrl);
    } else {
        engine::logWarning("FacebookShare: no phone bridge, nothing shared");
    }
    // Asked for whether or not the player goes through with the share.
    if (rewardCoins > 0) AddCoinsWithDelay(kSocialRewardDelay, rewardCoins, RewardDescType::Sharing);
}

// The plain share of the text through the phone's share sheet: the share description, with the
// share link written after it when there is a web link, so a friend can find the game. It pays
// nothing.
void AdManager::ShareIT() {
    engine::logInfo("------ ShareIT");
    // Works on a copy, so the stored description does not grow with each share.
    std::string text = settings.ShareDesc;
    // A description "Play" gives "Play", a space and the link; an empty description gives the link
    // alone, without a leading space. A link that is set but is not a web link is dropped, and the
    // description is still shared.
    if (platform::isWebLink(settings.ShareUrl))
        text += (text.empty() ? "" : " ") + settings.ShareUrl;
    else if (!settings.ShareUrl.empty())
        engine::logError("ShareIT: the share link is not a web link, left out: \"", settings.ShareUrl, "\"");
    // Reached with empty text only when the description is empty and no web link was added.
    if (text.empty()) {
        engine::logError("ShareIT: no share text and no share link, nothing shared");
        return;
    }
    if (auto* bridge = ServicePlatforms::bridge())
        bridge->shareIt(text);
    else
        engine::logWarning("ShareIT: no phone bridge, nothing shared");
}

// --- The maker's pages.

void AdManager::socialPage(const std::string& url, std::string_view usedKey, int rewardCoins) {
    // The key name doubles as the log label. The result is not used, so the flag and the reward do
    // not depend on the page having opened.
    openLink(std::string(usedKey), url);
    // The flag is written here but not read, so a repeated call asks for the coins again; whoever
    // wants one reward per page has to look at the flag before calling.
    Prefs::setTextFlag(usedKey, true);
    if (rewardCoins > 0) AddCoinsWithDelay(kSocialRewardDelay, rewardCoins, RewardDescType::Sharing);
}

// The four follow methods differ only in the address and the saved key. The two must belong
// together, or following one network marks another as used.
void AdManager::YoutubeSubscribe(int rewardCoins) {
    socialPage(YoutubeChannelUrl, SavedKeys::YoutubeUsed.name, rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
    socialPage(TwitterPageUrl, SavedKeys::TwitterUsed.name, rewardCoins);
}

void AdManager::FBLike(int rewardCoins) {
    socialPage(FacebookPageUrl, SavedKeys::FacebookUsed.name, rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
    socialPage(InstagramPageUrl, SavedKeys::InstagramUsed.name, rewardCoins);
}

// Goes directly to openLink, as the terms do: no used flag is stored and no coins are paid.
void AdManager::Privacypolicybuttonfunction() {
    engine::logInfo("privacypolicy button click url=", Privacypolicyurl);
    openLink("privacy policy", Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
    engine::logInfo("Termsofservice button click url=", Termofserviceurl);
    openLink("terms of service", Termofserviceurl);
}

// Opens the developer's page outside the game; the panel inside the game is handled by
// ShowLCMoreGames.
void AdManager::ShowMoreGames() {
    openLink("developer page", DeveloperPageUrl);
}

// --- Game services.

void AdManager::ShowLeaderBoards() {
    // The two screens go through PlayServicesHandler, while scores and achievement checks below go
    // directly to the registered GameServices. One can therefore be present while the other is
    // missing, and each is tested on its own.
    if (auto* handler = PlayServicesHandler::instance)
        handler->ShowLeaderBoards();
    else
        engine::logInfo("ShowLeaderBoards: no game services");
}

void AdManager::ShowAchievements() {
    if (auto* handler = PlayServicesHandler::instance)
        handler->ShowAchievements();
    else
        engine::logInfo("ShowAchievements: no game services");
}

void AdManager::SubmitScore(int score) {
    if (auto* services = AdManagerHooks::services())
        services->SubmitScore(score);
    else
        engine::logInfo("SubmitScore: no game services");
}

void AdManager::UnlockAchievements(int LvlNo) {
    if (auto* services = AdManagerHooks::services())
        services->Check_UnlockAchievement(LvlNo);
    else
        engine::logInfo("UnlockAchievements: no game services");
}

// --- Panels, toasts, scenes.

void AdManager::ShowSocialBtns() {
    // Changes nothing on screen, like its counterpart below; callers can use the pair on any page.
    engine::logInfo("ShowSocialBtns: the follow-us panel lives on its page");
}

void AdManager::HideSocialBtns() {
    engine::logInfo("HideSocialBtns: the follow-us panel lives on its page");
}

void AdManager::ShowLCMoreGames() {
    if (auto* panel = AdManagerHooks::lcMoreGames())
        panel->ShowLCMoreGames();
    else
        engine::logInfo("ShowLCMoreGames: no more-games panel");
}

// Silent without a panel, as there is then nothing to hide.
void AdManager::HideLCMoreGames() {
    if (auto* panel = AdManagerHooks::lcMoreGames()) panel->HideLCMoreGames();
}

// Without a panel the count is not kept.
void AdManager::CreateMGList(int count) {
    if (MoreGamesHandler::instance)
        MoreGamesHandler::instance->CreateMGList(count);
    else
        engine::logInfo("CreateMGList: no more-games panel yet, it takes its pictures when it opens");
}

// Only one place shows the message: the web-view controller if it exists, else the phone bridge,
// else just the log. The order matters when both exist, since the bridge is then not asked.
void AdManager::ShowToast(const std::string& msg) {
    if (auto* web = WebViewController::instance)
        web->ShowToastMsg(msg);
    else if (auto* bridge = ServicePlatforms::bridge())
        bridge->ShowToastMessage(msg);
    else
        engine::logInfo("toast (nowhere to show it): ", msg);
}

// A call made before the controller exists is dropped and not repeated later, so the preload has
// to be asked for again.
void AdManager::LoadDummyUrls() {
    if (auto* web = WebViewController::instance)
        web->LoadDummyUrls();
    else
        engine::logInfo("LoadDummyUrls: no web-view controller");
}

// Loads by scene name, unlike the menu, which is loaded by build index; renaming the scene means
// changing kPushScene too.
void AdManager::GoToPush() {
    if (auto* manager = scenes())
        manager->loadScene(kPushScene);
    else
        engine::logWarning("GoToPush: no scenes");
}

}  // namespace game
