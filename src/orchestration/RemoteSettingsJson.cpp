/*
 * Turns the remote settings held in memory into one JSON object and then into printable text.
 * remoteSettingsJson copies the fields under fixed keys, with picture lists reduced to file paths
 * by pictures, and remoteSettingsText formats the result. The ordered_json type keeps keys in the
 * order they are assigned, so moving an assignment moves its key in the output.
 */
#include "orchestration/RemoteSettingsJson.h"

namespace game {

namespace {

// A null picture still takes a slot, so positions survive: a, null, b gives three entries with
// null in the middle.
nlohmann::ordered_json pictures(const std::vector<RemotePicturePtr>& list) {
    auto out = nlohmann::ordered_json::array();
    for (auto& p : list) out.push_back(p ? nlohmann::ordered_json(p->file) : nlohmann::ordered_json());
    return out;
}

}  // namespace

nlohmann::ordered_json remoteSettingsJson(const AdManagerSettings& ad, const AllAdsHandlerSettings& mediation,
                                          bool isXmlDataLoaded) {
    nlohmann::ordered_json j;
    j["IsXmlDataLoaded"] = isXmlDataLoaded;
    j["AllCommonUrl"] = ad.AllCommonUrl;
    j["MenuAdUrl"] = ad.MenuAdUrl;
    j["RatingPopInLevels"] = ad.RatingPopInLevels;
    j["SharingPopInLevels"] = ad.SharingPopInLevels;
    j["Watchvideoupgradelevelcomplete"] = ad.Watchvideoupgradelevelcomplete;
    j["RateCoins"] = ad.RateCoins;
    j["ShareCoins"] = ad.ShareCoins;
    // These three are the only values taken from the mediation's settings.
    j["IsFBAdsOn"] = mediation.IsFBAdsOn;
    j["FBInterstitialID"] = mediation.FBInterstitialID;
    j["FBRewardedID"] = mediation.FBRewardedID;
    j["RotationAdsList"] = ad.RotationAdsList;
    j["RotationVideoAdsList"] = ad.RotationVideoAdsList;
    j["RateDesc"] = ad.RateDesc;
    j["ShareDesc"] = ad.ShareDesc;
    j["LcAdDelay"] = ad.LcAdDelay;
    j["LfAdDelay"] = ad.LfAdDelay;
    j["PreLfAdDelay"] = ad.PreLfAdDelay;
    j["LsAdDelay"] = ad.LsAdDelay;
    j["UpgradeAdDelay"] = ad.UpgradeAdDelay;
    j["AdDelay"] = ad.AdDelay;
    j["AdStartdelay"] = ad.AdStartdelay;
    j["LastAdShownTime"] = ad.LastAdShownTime;
    j["ShareUrl"] = ad.ShareUrl;
    j["AdInPages"] = ad.AdInPages;
    j["MenuAdInPages"] = ad.MenuAdInPages;
    j["AdsStartFromSession"] = ad.AdsStartFromSession;
    j["IsMoreGamesOn"] = ad.IsMoreGamesOn;
    j["IsMenuAdOnlyOnce"] = ad.IsMenuAdOnlyOnce;
    // Key and member are spelled differently here and for MiniGameAdsVidoLinkList; the key is what
    // appears in the output.
    j["GameAdsVidoLinkList"] = ad.GameAdsVideoLinkList;
    j["GameAdsLinkToList"] = ad.GameAdsLinkToList;
    j["MiniGameAdsVidoLinkList"] = ad.MiniGameAdsVideoLinkList;
    j["MiniGameAdsLinkToList"] = ad.MiniGameAdsLinkToList;
    j["MiniGameAdsDownloadedIndexList"] = ad.MiniGameAdsDownloadedIndexList;
    j["MenuAdImgLink"] = ad.MenuAdImgLink;
    j["MenuAdLinkTo"] = ad.MenuAdLinkTo;
    j["MenuAdTextures"] = pictures(ad.MenuAdTextures);
    j["MgLink"] = ad.MgLink;
    j["ExitLink"] = ad.ExitLink;
    j["MgImgLinkList"] = ad.MgImgLinkList;
    j["MgLinkToList"] = ad.MgLinkToList;
    j["MgImgList"] = pictures(ad.MgImgList);
    return j;
}

std::string remoteSettingsText(const nlohmann::ordered_json& settings) {
    // Indents by two spaces; false leaves valid non-ASCII text as it is instead of escaping it.
    // The default error handler would throw on invalid UTF-8.
    return settings.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
