#pragma once
#include <array>
#include <string>
#include <vector>

#include "orchestration/AdCodes.h"
#include "orchestration/RemotePicture.h"

namespace game {

struct RemoteConfigSettings;

// What the session orchestrator holds that the remote documents may overwrite, with the values it
// has at construction (so also offline). The orchestrator keeps one of these; the remote reader
// fills it. Names are the orchestrator's field names.
struct AdManagerSettings {
    std::string AllCommonUrl;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::vector<int> Watchvideoupgradelevelcomplete;
    std::string ShareUrl;
    std::string RateDesc;
    std::string ShareDesc;
    // Interstitial switches by InterstitialPage slot (slot i is on when it holds i + 1).
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    // Menu house-ad switches by MenuAdPage slot (1 = on).
    std::array<int, 5> MenuAdInPages{1, 0, 0, 0, 0};
    int AdsStartFromSession = 0;
    int IsMoreGamesOn = 0;
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    int AdStartdelay = 60;
    float LcAdDelay = 0;
    float LfAdDelay = 0;
    float PreLfAdDelay = 0;
    float LsAdDelay = 0;
    float UpgradeAdDelay = 0;
    int RateCoins = 0;
    int ShareCoins = 0;
    // Run time of the last interstitial turn; minus AdDelay so the first is not held back.
    float LastAdShownTime = -90;
    // One slot per MenuAdImgLink entry; null until that picture has arrived.
    std::vector<RemotePicturePtr> MenuAdTextures;
    std::vector<std::string> MenuAdImgLink;
    std::vector<std::string> MenuAdLinkTo;
    std::string MgLink;
    std::string ExitLink;
    std::string MenuAdUrl;
    // One slot per more-games picture address; null until it has arrived.
    std::vector<RemotePicturePtr> MgImgList;
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    int IsMenuAdOnlyOnce = 1;
    std::vector<std::string> GameAdsVideoLinkList;
    std::vector<std::string> GameAdsLinkToList;
    std::vector<std::string> MiniGameAdsVideoLinkList;
    std::vector<std::string> MiniGameAdsLinkToList;
    // Small videos whose files are ready, in the order they became ready.
    std::vector<int> MiniGameAdsDownloadedIndexList;

    bool interstitialOn(InterstitialPage page) const { return AdInPages[std::size_t(page)] == int(page) + 1; }
    bool menuAdOn(MenuAdPage page) const { return switchedOn(MenuAdInPages[std::size_t(page)]); }

    // The construction values with the addresses and the share link from the game's settings.
    static AdManagerSettings fromSettings(const RemoteConfigSettings& settings);
};

// The ad mediation's remotely set values.
struct AllAdsHandlerSettings {
    int IsFBAdsOn = 0;  // 1: the secondary ad network is on
    std::string FBInterstitialID;
    std::string FBRewardedID;

    static AllAdsHandlerSettings fromSettings(const RemoteConfigSettings& settings);
};

}  // namespace game
