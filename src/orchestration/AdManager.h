#pragma once
#include <functional>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levelplay/Orchestrator.h"
#include "orchestration/AdEnums.h"
#include "orchestration/AdManagerSettings.h"
#include "orchestration/CoinRewards.h"
#include "orchestration/InterstitialSchedule.h"
#include "orchestration/LinkOuts.h"
#include "orchestration/MenuHouseAd.h"
#include "orchestration/PageVisits.h"
#include "orchestration/PopupCanvas.h"
#include "orchestration/RemoteConfigHost.h"
#include "orchestration/RewardedVideos.h"
#include "orchestration/ServiceForwards.h"
#include "orchestration/SessionPrompts.h"
#include "orchestration/UsageEvents.h"
#include "services/SocialOrchestration.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The session orchestrator: one per run, made in the launch scene and kept across every later
// scene load. It holds the settings (the scene's, the game's and the remote documents', which the
// remote reader fills through RemoteConfigHost), counts launches and drives the launch from the
// launch scene to build index 1. For every page a screen reports, RunActions (AdManagerPages.cpp)
// runs that page's row of the decision table over the jobs it owns, one class each: the
// interstitial schedule, rewarded videos, delayed coin rewards, the session prompts, the popup
// canvas, the menu house ad, page-visit counting, usage events, link-outs and the forwards to
// parts it does not own. Their timers run on this object's game time, so a pause holds them.
//
// The ad networks, house ads, popups and game services are reached through AdManagerHooks; a
// missing part is logged and counts as "nothing there".
class AdManager : public engine::Component,
                  public Orchestrator,
                  public RemoteConfigHost,
                  public SocialOrchestration {
  public:
    AdManager();
    ~AdManager() override;

    static AdManager* instance() { return instance_; }

    // Scene settings.
    engine::Ref<engine::GameObject> Loading;  // the loading overlay
    float menuAdDelay = 1;
    float PopUpDelayTime = 1;
    int WelcomeGiftReward = 0;
    int RewardToWatchAnotherVideo = 0;
    engine::Ref<engine::GameObject> Canvasobj;  // its children (but the last three) are the popups
    // The maker's pages (only web links are opened).
    std::string FacebookPageUrl = "https://www.facebook.com/pinfishgame";
    std::string YoutubeChannelUrl = "https://www.youtube.com/@pinfishgame";
    std::string TwitterPageUrl = "https://twitter.com/pinfishgame";
    std::string InstagramPageUrl = "https://www.instagram.com/pinfishgame";
    std::string DeveloperPageUrl = "https://play.google.com/store/apps/developer?id=Pinfish";

    // The game's settings (assets/remote/settings.json).
    GameCategory Game_Category = GameCategory::Casual;
    GameResolution Game_Resolution = GameResolution::Portrait;
    std::string PrivacyPolicyUrl;
    std::string TermsOfServiceUrl;

    // Remote settings (with their construction values); see AdManagerSettings.
    AdManagerSettings settings;
    AllAdsHandlerSettings adsHandlerSettings;

    // Per run.
    int SessionCount = 0;  // the launch number, 1 at the first launch
    bool IsMenuLoaded = false;
    int PlayServicesStartFrom = 2;  // the first launch whose menu signs in by itself
    std::string CurrentPageName;    // the page name of the ad analytics keys

    // --- The launch.
    // The launch decision: the welcome page first, else the menu scene (waiting up to 4 s for menu-ad
    // picture 0). The welcome page calls it again when it closes.
    void LoadFirstScene();
    void OpenMenuScene(float waitTime, bool IsFromXml) override;
    void OnSceneLoaded(const engine::SceneInfo& scene);

    // --- Pages: the decision table (AdManagerPages.cpp).
    void RunActions(PageType CurrentPage, int LvlNo, int score) override;

    // --- The jobs.
    InterstitialSchedule& interstitials() { return interstitials_; }
    RewardedVideos& rewardedVideos() { return videos_; }
    CoinRewards& coinRewards() { return coins_; }
    SessionPrompts& prompts() { return prompts_; }
    const PopupCanvas& popupCanvas() const { return popupCanvas_; }
    MenuHouseAd& menuHouseAd() { return menuHouseAd_; }
    PageVisits& pageVisits() { return visits_; }
    UsageEvents& usageEvents() { return events_; }
    LinkOuts& linkOuts() { return links_; }
    const ServiceForwards& forwards() const { return forwards_; }

    // The popups of the live orchestrator's canvas (none without one).
    static bool anyPopupOpen();
    static void closeAllPopups();
    // Seconds of game time since the engine started.
    double runTime() const;

    // --- Orchestrator.
    void ShowRewardVideoWithCallback(std::function<void(bool)> done) override;
    void ShowRatePopWithCallback(int LvlNo, std::function<void()> done) override;
    void CheckUpgradeUnlockPopup(int LvlNo, std::function<void()> done) override;
    void ShowLCMoreGames() override;
    bool PromptPending() const override;

    // --- RemoteConfigHost.
    AdManagerSettings& adManager() override { return settings; }
    AllAdsHandlerSettings& allAdsHandler() override { return adsHandlerSettings; }
    GameResolution gameResolution() const override { return Game_Resolution; }
    bool isNetworkReachable() override;
    void SetInitialAdIndex(bool IsGotXmlData) override;
    void SetCurrentMenuAdIndex() override { menuHouseAd_.chooseNext(); }
    void setMenuAdImage(const RemotePicturePtr& picture) override { menuHouseAd_.setPicture(picture); }
    bool isWelcomePageShown() const override;
    void CreateMGList(int count) override { forwards_.buildMoreGamesList(count); }
    void LoadDummyUrls() override { forwards_.preloadWebPages(); }
    int GameAdIndex() const override { return interstitials_.houseVideoIndex; }
    void setCurrentGameAdIndex(int index) override { interstitials_.houseVideoIndex = index; }

    // --- SocialOrchestration.
    void FBLike(int rewardCoins) override { links_.follow(SocialNetwork::Facebook, rewardCoins); }
    void YoutubeSubscribe(int rewardCoins) override { links_.follow(SocialNetwork::Youtube, rewardCoins); }
    void TwitterFollow(int rewardCoins) override { links_.follow(SocialNetwork::Twitter, rewardCoins); }
    void InstagramFollow(int rewardCoins) override { links_.follow(SocialNetwork::Instagram, rewardCoins); }
    void FacebookShare(int rewardCoins) override { links_.shareOnFacebook(rewardCoins); }
    void ShowLeaderBoards() override { forwards_.showLeaderboards(); }
    void ShowAchievements() override { forwards_.showAchievements(); }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    static inline AdManager* instance_ = nullptr;

    void setLoadingShown(bool shown);
    // How long the launch waits for menu-ad picture 0 before opening the menu scene.
    float menuSceneWait() const;
    void unregister();

    engine::SceneManager::Subscription sceneLoaded_;
    InterstitialSchedule interstitials_{*this, settings, SessionCount};
    RewardedVideos videos_{*this, settings};
    CoinRewards coins_{*this};
    SessionPrompts prompts_{*this, settings, coins_, SessionCount};
    PopupCanvas popupCanvas_;
    MenuHouseAd menuHouseAd_{settings};
    PageVisits visits_{SessionCount};
    UsageEvents events_{*this};
    LinkOuts links_{coins_,
                    settings,
                    {PrivacyPolicyUrl, TermsOfServiceUrl, FacebookPageUrl, YoutubeChannelUrl, TwitterPageUrl,
                     InstagramPageUrl, DeveloperPageUrl}};
    ServiceForwards forwards_{*this};
};

}  // namespace game
