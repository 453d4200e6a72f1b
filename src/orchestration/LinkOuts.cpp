/*
 * Sends the player out of the game to web pages or the phone's share functions. Pages go through
 * the private open, which checks and logs; the shares check ShareUrl themselves because it goes to
 * the phone bridge instead. Rewards are handed to CoinRewards without waiting for a result, as
 * nothing here reports whether the player followed or shared.
 */
#include "orchestration/LinkOuts.h"

#include "engine/core/Log.h"
#include "orchestration/CoinRewards.h"
#include "platform/LinkOpener.h"
#include "platform/PhoneBridge.h"
#include "services/Links.h"
#include "services/ServicePlatforms.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr float kSocialRewardDelay = 2;
}  // namespace

// LinkPages is copied but holds references, so the strings behind it must outlive this object, as
// must rewards and settings.
LinkOuts::LinkOuts(CoinRewards& rewards, const AdManagerSettings& settings, LinkPages pages)
    : rewards_(rewards), settings_(settings), pages_(pages) {}

bool LinkOuts::open(std::string_view what, const std::string& url) {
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

void LinkOuts::shareOnFacebook(int rewardCoins) {
    engine::logInfo("------ FacebookShare url=", settings_.ShareUrl);
    if (!platform::isWebLink(settings_.ShareUrl)) {
        engine::logError("FacebookShare: the share link is not a web link: \"", settings_.ShareUrl, "\"");
    } else if (auto* bridge = ServicePlatforms::bridge()) {
        bridge->share(settings_.ShareDesc, settings_.ShareUrl);
    } else {
        engine::logWarning("FacebookShare: no phone bridge, nothing shared");
    }
    // Asked for whether or not the player goes through with the share.
    if (rewardCoins > 0) rewards_.payLater(kSocialRewardDelay, rewardCoins, RewardDescType::Sharing);
}

// The share link goes after the text when it is a web link, so a friend can find the game.
void LinkOuts::shareText() {
    engine::logInfo("------ ShareIT");
    std::string text = settings_.ShareDesc;
    // The space goes in only after existing text: with no ShareDesc the link stands alone.
    if (platform::isWebLink(settings_.ShareUrl))
        text += (text.empty() ? "" : " ") + settings_.ShareUrl;
    else if (!settings_.ShareUrl.empty())
        engine::logError("ShareIT: the share link is not a web link, left out: \"", settings_.ShareUrl, "\"");
    // Tested after the link was added, so a valid link alone is enough to share.
    if (text.empty()) {
        engine::logError("ShareIT: no share text and no share link, nothing shared");
        return;
    }
    if (auto* bridge = ServicePlatforms::bridge())
        bridge->shareIt(text);
    else
        engine::logWarning("ShareIT: no phone bridge, nothing shared");
}

void LinkOuts::follow(SocialNetwork network, int rewardCoins) {
    struct Page {
        const std::string& url;
        std::string_view usedKey;
    };
    // Page holds a reference, which cannot be reassigned, so the whole struct is built in one
    // return. Instagram breaks out to the last return, which also gives a value outside the enum a
    // page and key.
    const Page page = [&]() -> Page {
        switch (network) {
            case SocialNetwork::Facebook:
                return {pages_.facebook, SavedKeys::FacebookUsed.name};
            case SocialNetwork::Youtube:
                return {pages_.youtube, SavedKeys::YoutubeUsed.name};
            case SocialNetwork::Twitter:
                return {pages_.twitter, SavedKeys::TwitterUsed.name};
            case SocialNetwork::Instagram:
                break;
        }
        return {pages_.instagram, SavedKeys::InstagramUsed.name};
    }();
    // The used-key doubles as the name in the log messages; the result is ignored.
    open(page.usedKey, page.url);
    // The page counts as used even when its address was bad: the button moves on.
    Prefs::setTextFlag(page.usedKey, true);
    // Zero or negative coins set no timer.
    if (rewardCoins > 0) rewards_.payLater(kSocialRewardDelay, rewardCoins, RewardDescType::Sharing);
}

void LinkOuts::openPrivacyPolicy() {
    engine::logInfo(LogText::privacyPolicyClick, pages_.privacyPolicy);
    open("privacy policy", pages_.privacyPolicy);
}

void LinkOuts::openTermsOfService() {
    engine::logInfo(LogText::termsOfServiceClick, pages_.termsOfService);
    open("terms of service", pages_.termsOfService);
}

void LinkOuts::openDeveloperPage() {
    open("developer page", pages_.developer);
}

}  // namespace game
