#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levelplay/Orchestrator.h"
#include "orchestration/AdEnums.h"
#include "orchestration/AdManagerSettings.h"
#include "orchestration/RemoteConfigHost.h"

namespace engine {
class ComponentRegistry;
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
class AdManager : public engine::Component, public Orchestrator, public RemoteConfigHost {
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

    AdManager();
    ~AdManager() override;

    static void reflect(engine::ComponentRegistry& registry);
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

    // --- Orchestrator (the level scene's calls).
    void ShowRatePopWithCallback(int level, std::function<void()> done) override;
    void ShowRewardVideoWithCallback(std::function<void(bool)> done) override;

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

    engine::SceneManager::Subscription sceneLoaded_;
    RemotePicturePtr menuAdImage_;  // picture 0 while there is no menu-ad page to hold it
    int showSchedules_ = 0;         // numbers the scheduled ShowAd calls, so none replaces another
};

std::string_view toString(AdManager::RewardType type);

}  // namespace game
