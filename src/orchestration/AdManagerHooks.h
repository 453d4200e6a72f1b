#pragma once
#include <functional>

#include "orchestration/AdCodes.h"
#include "orchestration/RemotePicture.h"
#include "orchestration/Rewards.h"
#include "services/GameServices.h"

namespace game {

// What the session orchestrator calls out to: the ad mediation, the house ads, the session popups
// and the game services. Each part registers its object here when it exists (and clears it when it
// goes); until then the orchestrator logs the call and treats it as "nothing there".

class AdMediation {
  public:
    virtual ~AdMediation() = default;
    virtual void requestInterstitial(AdNetworkKind network) = 0;
    // Shows the loaded interstitial of that network; the mediation falls back on its own when none is.
    virtual void showInterstitial(AdNetworkKind network) = 0;
    // Clears the mediation's "request the next ad after a failure" flag before a fresh request.
    virtual void clearRequestNextAdInFail() {}
    // After the remote read: start the secondary network when the documents switched it on.
    virtual void initSecondaryNetwork() {}
    // Preloads the rewarded videos of every network of the orchestrator's video rotation.
    virtual void requestRewardVideo() {}
    // One rewarded video; done(true) when it counts as watched. Runs done exactly once, later.
    virtual void showRewardVideo(std::function<void(bool)> done) = 0;
    // The same on the network of the orchestrator's video turn. A mediation that does not tell its
    // networks apart here shows its usual way (it falls back between networks on its own).
    virtual void showRewardVideoOn(AdNetworkKind network, std::function<void(bool)> done) {
        (void)network;
        showRewardVideo(std::move(done));
    }
    // The house-video turn (kHouseVideoCode): the house-ad part plays its cached video, or gives the
    // turn back through showInterstitial. Without a house-ad part nothing is shown.
    virtual void showGameAd();
};

class HouseAds {
  public:
    virtual ~HouseAds() = default;
    // Starts fetching the full-screen house video at this index of GameAdsVideoLinkList.
    virtual void downloadGameAd(int index) = 0;
    // Shows the current full-screen house video.
    virtual void showGameAd() = 0;
    // Puts the picture into the menu-ad page's image slot and opens that page.
    virtual void openMenuAd(const RemotePicturePtr& picture, int index) = 0;
    // The menu-ad page's image slot holds a picture.
    virtual bool menuAdImageInPlace() const = 0;
    virtual void setMenuAdImage(const RemotePicturePtr& picture) = 0;
};

class SessionPopups {
  public:
    virtual ~SessionPopups() = default;
    // Opens the welcome page; it calls AdManager::LoadFirstScene() when it closes.
    virtual void openWelcomePage() = 0;
    virtual bool isWelcomePageShown() const = 0;
    // Opens the daily-reward popup; false when the popup does not exist in the current scene.
    virtual bool openDailyReward() = 0;
    // Share-popup check after a level complete; true when the share popup was scheduled.
    virtual bool CheckAndDisplayPopUp(int level) = 0;
    // Rate check; done runs exactly once (at once when no popup is due, else when it closes).
    virtual void showRatePopup(int level, std::function<void()> done) = 0;
    // Open the rate / share popup now; false when there is none.
    virtual bool openRatePopup() { return false; }
    virtual bool openSharePopup() { return false; }
    // The fish-for-a-video popup after a level: SessionPrompts::offerFishForVideo asks it when the
    // level is listed in Watchvideoupgradelevelcomplete; an opened popup calls
    // SessionPrompts::fishOfferClosed() when it closes.
    virtual bool openUpgradeUnlock(UpgradeUnlockMode mode) {
        (void)mode;
        return false;
    }
    // The coin claim popup with an amount and what it is for. True when the popup took the payment
    // over; false: the orchestrator credits the wallet itself.
    virtual bool openCoinClaim(int coins, RewardDescType what) {
        (void)coins;
        (void)what;
        return false;
    }
    // One of the session's prompts (welcome, daily reward, rate, share, coin claim) is on screen.
    virtual bool anyPromptShown() const { return false; }
    // The share popup is scheduled after a level complete and has not opened yet.
    virtual bool sharePromptDue() const { return false; }
};

// The more-games panel of the level-complete page (a house-ad part registers it).
class LevelCompleteMoreGames {
  public:
    virtual ~LevelCompleteMoreGames() = default;
    virtual void ShowLCMoreGames() = 0;
    virtual void HideLCMoreGames() = 0;
};

// The registered parts; null until a part registers itself. The game services' slot is their own
// (GameServices::instance()), so the services register without knowing the orchestrator.
class AdManagerHooks {
  public:
    static AdMediation* mediation();
    static HouseAds* houseAds();
    static SessionPopups* popups();
    static GameServices* services();
    static LevelCompleteMoreGames* lcMoreGames();

    static void setMediation(AdMediation* mediation);
    static void setHouseAds(HouseAds* houseAds);
    static void setPopups(SessionPopups* popups);
    static void setServices(GameServices* services);
    static void setLcMoreGames(LevelCompleteMoreGames* panel);
    // Each clears only when the registered one is the given one.
    static void clearMediation(const AdMediation* mediation);
    static void clearHouseAds(const HouseAds* houseAds);
    static void clearPopups(const SessionPopups* popups);
    static void clearServices(const GameServices* services);
    static void clearLcMoreGames(const LevelCompleteMoreGames* panel);
};

}  // namespace game
