#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levelplay/Orchestrator.h"
#include "orchestration/AdEnums.h"
#include "orchestration/AdManagerSettings.h"
#include "orchestration/RemoteConfigHost.h"
#include "services/SocialOrchestration.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The session orchestrator: one per run, made in the launch scene and kept across every later
// scene load. It counts launches, drives the launch from the launch scene to build index 1, holds
// the remote settings (the remote reader fills them through RemoteConfigHost), decides for every
// page a screen reports (RunActions) which interstitial, menu house ad, one-time usage event,
// session popup and analytics event run, and owns the interstitial schedule.
//
// The ad networks, house ads, popups and game services are reached through AdManagerHooks; a
// missing part is logged and counts as "nothing there". Run time is the engine's game time.
//
// It also pays and prompts (AdManagerRewards.cpp): rewarded videos by their own rotation, the
// rate, share and fish-for-a-video offers after the configured levels, delayed coin rewards, and
// the link-outs (social pages, share, policy, terms, developer page) of AdManagerLinks.cpp.
class AdManager : public engine::Component,
                  public Orchestrator,
                  public RemoteConfigHost,
                  public SocialOrchestration {
  public:
    enum class RewardType {
        WelcomeGift = 0,
        Coins = 1,
        DoubleCoins = 2,
        Resume = 3,
        WatchVideoAgain = 4,
        fullNitro = 5
    };
    enum class RewardDescType {
        WelcomeGift = 0,
        WatchVideo = 1,
        Sharing = 2,
        Rating = 3,
        Notification = 4,
        Other = 5
    };

    // Continuations; each is held in one field, replaced by a newer request, run at most once.
    using RewardVideoCallback = std::function<void(bool rewarded)>;
    using RatePopupCallback = std::function<void()>;
    using UpgradeUnlockCallback = std::function<void()>;
    // The fish-for-a-video popup's level-complete mode.
    static constexpr int kLevelcompeltebased = 2;

    AdManager();
    ~AdManager() override;

    static AdManager* instance;

    // Scene settings.
    engine::Ref<engine::GameObject> Loading;  // the loading overlay
    GameCategory Game_Category = GameCategory::Casual;
    GameResolution Game_Resolution = GameResolution::Portrait;
    float menuAdDelay = 1;
    float PopUpDelayTime = 1;
    int WelcomeGiftReward = 0;
    int RewardToWatchAnotherVideo = 0;
    engine::Ref<engine::GameObject> Canvasobj;  // its children (but the last three) are the popups
    std::string Privacypolicyurl;
    std::string Termofserviceurl;
    std::string PhpEventUrl;  // empty: usage events are logged and not sent
    std::string GameName;
    // The maker's pages; scene settings (only web links are opened).
    std::string FacebookPageUrl = "https://www.facebook.com/pinfishgame";
    std::string YoutubeChannelUrl = "https://www.youtube.com/@pinfishgame";
    std::string TwitterPageUrl = "https://twitter.com/pinfishgame";
    std::string InstagramPageUrl = "https://www.instagram.com/pinfishgame";
    std::string DeveloperPageUrl = "https://play.google.com/store/apps/developer?id=Pinfish";

    // Remote settings (with their construction values); see AdManagerSettings.
    AdManagerSettings settings;
    AllAdsHandlerSettings adsHandlerSettings;

    // Per run.
    bool IsMenuAdOpenedInMenu = false;
    bool IsMenuAdOpenedInLvlSelection = false;
    bool IsMenuAdOpenedInUpgrade = false;
    bool IsMenuAdOpenedInLC = false;
    bool IsMenuAdOpenedInLF = false;
    int PageNavigateCount = 0;
    int SessionCount = 0;
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int GameAdIndexValue = 0;  // position in GameAdsVidoLinkList
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    int CurrentMenuAdIndex = -1;
    bool IsMenuLoaded = false;
    int DailyRewardStartFromSessionCount = 2;
    int PlayServicesStartFrom = 2;
    bool isPopUpOpened = false;
    bool Sessionpopupopened = false;
    bool IsMenuadloaded = false;  // the menu house-ad page is open
    std::vector<engine::Ref<engine::GameObject>> Allpopups;
    std::string CurrentPageName;
    RewardVideoCallback RewardSuccessEvent;
    UpgradeUnlockCallback UpgradeSuccessEvent;

    // --- The launch.
    void LoadFirstScene();
    void OpenMenuScene(float waitTime, bool IsFromXml) override;
    void OnSceneLoaded(const engine::SceneInfo& scene);

    // --- Pages.
    void RunActions(PageType CurrentPage, int LvlNo, int score) override;
    void PassEvent(const std::string& Buttonref);
    void Opensessionbasedpopups();
    static void CloseAllactivepopups();
    static bool Checkanyactivepopupmethod();

    // --- Interstitials.
    void SetInitialAdIndex(bool IsGotXmlData) override;
    void RequestAd();
    void RequestAdWithDelay();
    void ShowAd();
    void SetCurrentMenuAdIndex() override;
    bool isWifi_OR_Data_Availble() override;
    // Seconds of game time since the engine started.
    double runTime() const;

    // --- Rewarded videos (AdManagerRewards.cpp).
    void RequestRewardVideo();
    // One video by the rotation RotationVideoAdsList; SuccessCallback gets the outcome. A turn on a
    // code other than 2 or 4 shows nothing and leaves the callback pending. Without an ad mediation
    // it gets false on the next frame; a request while a video is out is ignored (false next frame).
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) override;
    // The same, paid by the default dispatch (IAPCallbacksHandler::VideoRewardCallback).
    void ShowRewardVideo(int coins, RewardType type);
    void VideoWatchedSuccessfully(bool isRewarded);
    // Pays after waitTime seconds of game time through IAPCallbacksHandler::AddCoins.
    void AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    // A rewarded video is with the ad mediation and has not come back.
    bool isRewardVideoOut() const { return videoOut_; }

    // --- Prompts after a level (AdManagerRewards.cpp).
    // The rate and share checks are the popup part's (SessionPopups): it knows its popups and holds
    // the rate continuation until the rate popup closes. Without it nothing is due.
    void ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) override;
    // Opens the rate / share popup now (a rate button).
    void ShowRatePopUp();
    void ShowSharePopUp();
    bool CheckAndDisplayPopUp(int LvlNo);
    void CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback SuccessCallback) override;
    void UpgradeUnlockPopupCheckDone();

    // --- Link-outs and forwards (AdManagerLinks.cpp).
    void FacebookShare(int rewardCoins) override;
    void ShareIT();
    void YoutubeSubscribe(int rewardCoins) override;
    void TwitterFollow(int rewardCoins) override;
    void FBLike(int rewardCoins) override;
    void InstagramFollow(int rewardCoins) override;
    void Privacypolicybuttonfunction();
    void Termsofserviceuttonfunction();
    void ShowMoreGames();
    void ShowLeaderBoards() override;
    void ShowAchievements() override;
    void SubmitScore(int score);
    void UnlockAchievements(int LvlNo);
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames() override;
    bool PromptPending() const override;
    void HideLCMoreGames();
    void ShowToast(const std::string& msg);
    void LoadDummyUrls() override;
    void GoToPush();

    // --- RemoteConfigHost.
    AdManagerSettings& adManager() override { return settings; }
    AllAdsHandlerSettings& allAdsHandler() override { return adsHandlerSettings; }
    GameResolution gameResolution() const override { return Game_Resolution; }
    void setMenuAdImage(const RemotePicturePtr& picture) override;
    bool isWelcomePageShown() const override;
    // The menu-ad page's image slot holds a picture (the house-ad page's, or ours until it exists).
    bool menuAdImageInPlace() const;
    int GameAdIndex() const override { return GameAdIndexValue; }
    void setCurrentGameAdIndex(int index) override { GameAdIndexValue = index; }
    // The picture chain's list is built: the more-games panel's tiles take their pictures.
    void CreateMGList(int count) override;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    enum class VisitKind { Menu, Levels, Upgrade };
    void countPageVisit(VisitKind kind);
    // Opens the menu house ad on slot s unless flag says it was shown; sets the flag when setFlag.
    void menuHouseAd(int slot, bool& shownFlag, bool setFlag);
    void eventOnce(const std::string& event, const std::string& key);
    void showAdAfter(double seconds);
    void reportAnalytics(PageType page, int level);
    void refreshSessionCount();
    void setLoadingShown(bool shown);
    engine::SceneManager* scenes() const;
    void advance(int& index, std::size_t count);
    // Opens a web link of ours; a bad one is logged and not opened. True when it was handed on.
    bool openLink(const std::string& what, const std::string& url);
    // Opens a social page, saves its used-key as "true" and asks for the reward 2 s later.
    void socialPage(const std::string& url, std::string_view usedKey, int rewardCoins);
    // The video turn of RotationVideoAdsList (the mediation is there).
    void showVideoTurn();
    void videoClosed(int serial, bool isRewarded);

    engine::SceneManager::Subscription sceneLoaded_;
    RemotePicturePtr menuAdImage_;  // picture 0 while there is no menu-ad page to hold it
    int showSchedules_ = 0;         // numbers the scheduled ShowAd calls, so none replaces another
    int coinSchedules_ = 0;         // the same for the delayed coin payments
    int coinClaimsDue_ = 0;         // delayed coin payments not made yet (each shows a claim)
    bool videoOut_ = false;         // a rewarded video is with the ad mediation
    int videoSerial_ = 0;           // numbers the videos handed out, so a late answer is recognised
    // Held by the continuations handed to other parts; they do nothing once the orchestrator is gone.
    std::shared_ptr<AdManager*> alive_ = std::make_shared<AdManager*>(this);
};

std::string_view toString(AdManager::RewardType type);

}  // namespace game
