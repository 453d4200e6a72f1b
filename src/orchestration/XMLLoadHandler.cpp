/*
 * Fetches the common configuration document, copies its values into the host's settings and keeps
 * the small videos cached on disk. The start requests both documents; the answer for the common
 * one is parsed by readCommonDocument and copied by ReadAllCommonXmlData in a fixed order, since
 * later steps use earlier values. The helpers throw StopReading at the first bad item, which ends
 * the copy but keeps what was already written. Video file names travel through the saved
 * preferences: applyVideoFileName stores a name and downloadVideoNow reads it back. Requests are
 * tracked from their start to their answer, so that the handler can cancel them when it goes.
 */
#include "orchestration/XMLLoadHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "orchestration/RemoteServices.h"
#include "orchestration/RemoteValues.h"
#include "orchestration/StandaloneRemoteHost.h"
#include "orchestration/UrlText.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

// Ends a document read where a required item is missing or a value does not parse.
struct StopReading {
    // Becomes the middle of the one error line that ReadAllCommonXmlData logs, so it is worded as
    // a clause without a full stop.
    std::string why;
};

pugi::xml_node requiredElement(pugi::xml_node root, const char* name) {
    pugi::xml_node node = root.child(name);
    if (!node) throw StopReading{std::string("element \"") + name + "\" is missing"};
    return node;
}

// Tests for presence only: an attribute that is there but empty passes, and it is up to the parser
// of its type to accept or refuse the empty text.
pugi::xml_attribute requiredAttribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) throw StopReading{std::string("\"") + node.name() + "\" has no \"" + name + "\""};
    return a;
}

// Names the element, the attribute and its text for an error message, as in "Coins" "RateCoins"
// "abc".
std::string where(pugi::xml_attribute a, pugi::xml_node node) {
    return std::string("\"") + node.name() + "\" \"" + a.name() + "\" \"" + a.value() + "\"";
}

// Takes an attribute that was already found, so optional attributes go through the same strict
// parse: a missing one may be skipped by the caller, but a malformed one stops the read.
int intOf(pugi::xml_node node, pugi::xml_attribute a) {
    auto v = RemoteValues::parseInt(a.value());
    if (!v) throw StopReading{where(a, node) + " is not a 32-bit integer"};
    return *v;
}

float floatOf(pugi::xml_node node, pugi::xml_attribute a) {
    auto v = RemoteValues::parseFloat(a.value());
    if (!v) throw StopReading{where(a, node) + " is not a number"};
    return *v;
}

// A text such as "1_3_5" gives the three items 1, 3 and 5.
std::vector<int> listOf(pugi::xml_node node, pugi::xml_attribute a) {
    auto v = RemoteValues::parseList(a.value());
    if (!v) throw StopReading{where(a, node) + " is not a list of integers separated by \"_\""};
    return *v;
}

int requiredInt(pugi::xml_node node, const char* name) {
    return intOf(node, requiredAttribute(node, name));
}
float requiredFloat(pugi::xml_node node, const char* name) {
    return floatOf(node, requiredAttribute(node, name));
}
std::vector<int> requiredList(pugi::xml_node node, const char* name) {
    return listOf(node, requiredAttribute(node, name));
}
std::string requiredString(pugi::xml_node node, const char* name) {
    return requiredAttribute(node, name).value();
}

// Item i into slot i, in order; an item past the last slot stops the read with the slots before
// it already written.
template <std::size_t N>
void fillSlots(pugi::xml_node node, pugi::xml_attribute a, std::array<int, N>& slots) {
    // The whole list is parsed before the first slot is written, so a malformed item leaves the
    // slots untouched. A list shorter than N leaves the remaining slots at their earlier values.
    auto items = listOf(node, a);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With 3 slots and 4 items, slots 0 to 2 are written and the read stops at i = 3.
        if (i >= N)
            throw StopReading{where(a, node) + " has " + std::to_string(items.size()) + " items for " +
                              std::to_string(N) + " slots"};
        slots[i] = items[i];
    }
}

// A video element names its videos in "video1" to "video3".
constexpr int kVideoAttributes = 3;

// The rotation lists hold no secondary-network turn while that network is off.
std::vector<int> rotation(std::vector<int> items, int fbAdsOn) {
    // Any value other than 0 returns the list as it came. The removal keeps the order of the
    // remaining turns.
    if (fbAdsOn == 0)
        items.erase(std::remove(items.begin(), items.end(), kSecondaryNetworkCode), items.end());
    return items;
}

}  // namespace

// Defined here and not in the header because the header only declares StandaloneRemoteHost, and
// the unique_ptr to it needs the full type.
XMLLoadHandler::XMLLoadHandler() = default;

// Covers handlers used outside a scene as well. After onDestroy has run, the request list is
// already empty and the second cancel does nothing. The comparison keeps a handler that became the
// instance later from being cleared by an older one.
XMLLoadHandler::~XMLLoadHandler() {
    cancelRequests();
    if (instance_ == this) instance_ = nullptr;
}

// Looked up again on each call, so the answer can change during the handler's life: a host that
// appears later takes over from the standalone one, and settings already written to the standalone
// host stay there. Callers should not keep the reference across a request.
RemoteConfigHost& XMLLoadHandler::host() {
    if (host_) return *host_;
    if (auto* current = RemoteConfigHost::instance()) return *current;
    if (!standalone_) standalone_ = std::make_unique<StandaloneRemoteHost>(RemoteServices::get().config());
    return *standalone_;
}

RemoteFileCache XMLLoadHandler::cache() const {
    return RemoteFileCache(RemoteServices::get().cacheFolder());
}

void XMLLoadHandler::onCreate() {
    instance_ = this;
}

void XMLLoadHandler::onStart() {
    // Both calls below merely start a request. The answers may come in either order, so neither
    // document's reading may count on the other having been read.
    IsXmlDataLoaded = false;
    LoadAllCommonXML();
    LoadMenuAdXML();
}

void XMLLoadHandler::onDestroy() {
    *gone_ = true;  // a picture still decoding on the HTTP client's thread stops
    cancelRequests();
    if (instance_ == this) instance_ = nullptr;
}

// Pairs the id with the client that RemoteServices holds now, so it must be called right after
// that same client has issued the id. Cancelling later goes to the stored client.
platform::HttpClient::RequestId XMLLoadHandler::track(platform::HttpClient::RequestId id) {
    requests_.push_back({RemoteServices::get().httpClient(), id});
    return id;
}

// An id that is not in the list is ignored.
void XMLLoadHandler::untrack(platform::HttpClient::RequestId id) {
    std::erase_if(requests_, [id](const Pending& p) { return p.id == id; });
}

void XMLLoadHandler::cancelRequests() {
    for (const Pending& p : requests_)
        if (p.client) p.client->cancel(p.id);
    requests_.clear();
}

void XMLLoadHandler::LoadAllCommonXML() {
    fetchDocument(true);
}

void XMLLoadHandler::LoadMenuAdXML() {
    fetchDocument(false);
}

void XMLLoadHandler::fetchDocument(bool common) {
    // Without a network the settings keep their present values, and nothing here tries again
    // later.
    if (!host().isNetworkReachable()) {
        engine::logInfo(LogText::noInternetForXml);
        return;
    }
    engine::logInfo(common ? LogText::commonXmlReaderStart : LogText::menuAdXmlReaderStart);
    // A copy, because the callback needs the address after this function has returned, both for
    // messages and as the base for relative addresses.
    const std::string url = common ? host().adManager().AllCommonUrl : host().adManager().MenuAdUrl;
    auto* http = RemoteServices::get().httpClient();
    if (!http) {
        engine::logError("remote settings: no HTTP client to fetch ", url);
        engine::logInfo(LogText::xmlRequestError);
        return;
    }
    // The id is known only after get returns, when the callback has already been built. Both
    // therefore share this cell: the assignment fills it and the callback reads it to drop its own
    // entry.
    auto id = std::make_shared<platform::HttpClient::RequestId>(0);
    *id = track(
        http->get(url, platform::HttpKind::Text, [this, common, url, id](const platform::HttpResponse& r) {
            // Done before the result is looked at, so a failed request leaves the list too.
            untrack(*id);
            if (!r.ok) {
                engine::logWarning("remote settings: ", url, ": ", r.error);
                engine::logInfo(LogText::xmlRequestError);
                return;
            }
            if (common)
                readCommonDocument(r.body, url);
            else
                readMenuAdDocument(r.body, url);
        }));
}

void XMLLoadHandler::readCommonDocument(std::string_view text, const std::string& baseUrl) {
    engine::logInfo("implement code");
    commonBase_ = baseUrl;
    // MainNode is a handle into commonDoc_, and loading a new buffer destroys the old tree. It is
    // cleared first so that it cannot point into freed nodes when the parse fails.
    MainNode = {};
    // load_buffer works on its own copy of the text, so the response body need not outlive this
    // call.
    pugi::xml_parse_result parsed = commonDoc_.load_buffer(text.data(), text.size());
    if (!parsed) engine::logError(LogText::xmlParseError, parsed.description(), " at byte ", parsed.offset);
    engine::logInfo(LogText::xmlLoaded);
    // After a parse error pugixml may keep the part of the tree before it; leaving here with
    // MainNode empty keeps that part from being read.
    if (!parsed) return;
    MainNode = commonDoc_.child("GameData");
    if (!MainNode) {
        engine::logError("remote settings: ", baseUrl, " has no root element \"GameData\"; nothing is read");
        return;
    }
    ReadAllCommonXmlData();
}

// Values go straight into the live settings, with no rollback: when an item stops the read, those
// before it hold the new values and those after it keep what they had. Moving a block therefore
// changes what a broken document still delivers.
void XMLLoadHandler::ReadAllCommonXmlData() {
    engine::logInfo(LogText::readingXmlData);
    if (!MainNode) return;
    AdManagerSettings& ad = host().adManager();
    AllAdsHandlerSettings& mediation = host().allAdsHandler();
    try {
        pugi::xml_node popups = requiredElement(MainNode, "PopUpLvls");
        ad.RatingPopInLevels = requiredList(popups, "RateInLvls");
        ad.SharingPopInLevels = requiredList(popups, "ShareInLvls");
        ad.Watchvideoupgradelevelcomplete = requiredList(popups, "Unlockupgradevideo");
        pugi::xml_node coins = requiredElement(MainNode, "Coins");
        ad.RateCoins = requiredInt(coins, "RateCoins");
        ad.ShareCoins = requiredInt(coins, "ShareCoins");

        // The element is optional, and its absence counts as switched off. The two ids are
        // required only when On is 1; otherwise the ids already in the settings stay.
        if (pugi::xml_node fb = MainNode.child("FBAds")) {
            mediation.IsFBAdsOn = requiredInt(fb, "On");
            if (mediation.IsFBAdsOn == 1) {
                mediation.FBInterstitialID = requiredString(fb, "Normal");
                mediation.FBRewardedID = requiredString(fb, "Rewarded");
            }
        } else {
            mediation.IsFBAdsOn = 0;
        }

        pugi::xml_node adType = requiredElement(MainNode, "AdType");
        // Has to come after the FBAds block, because rotation filters by the IsFBAdsOn value just
        // set there.
        ad.RotationAdsList = rotation(requiredList(adType, "RotationType"), mediation.IsFBAdsOn);
        ad.RotationVideoAdsList = rotation(requiredList(adType, "RotationRewardType"), mediation.IsFBAdsOn);

        pugi::xml_node desc = requiredElement(MainNode, "Desc");
        ad.RateDesc = requiredString(desc, "RateDesc");
        ad.ShareDesc = requiredString(desc, "ShareDesc");

        pugi::xml_node delay = requiredElement(MainNode, "Addelay");
        ad.LcAdDelay = requiredFloat(delay, "lcaddelay");
        ad.LfAdDelay = requiredFloat(delay, "lfaddelay");
        ad.PreLfAdDelay = requiredFloat(delay, "prelfdelay");
        // One attribute feeds two delays, so the document cannot set them apart.
        const float upgrade = requiredFloat(delay, "upldelay");
        ad.LsAdDelay = upgrade;
        ad.UpgradeAdDelay = upgrade;
        ad.AdDelay = requiredInt(delay, "Addelay");
        ad.AdStartdelay = requiredInt(delay, "AdStartdelay");
        // Puts the last ad one full delay before time zero: with AdDelay 30 it is -30, so at time
        // 0 the 30 seconds count as already passed.
        ad.LastAdShownTime = -float(ad.AdDelay);

        ad.ShareUrl = requiredString(requiredElement(MainNode, "shareLink"), "urlFB");

        pugi::xml_node adIn = requiredElement(MainNode, "AdIn");
        fillSlots(adIn, requiredAttribute(adIn, "pages"), ad.AdInPages);
        // Optional: without it the slots keep their values and the menu is not opened from here.
        if (pugi::xml_attribute menuPages = adIn.attribute("MenuAdInPages")) {
            fillSlots(adIn, menuPages, ad.MenuAdInPages);
            // With the menu's ad slot at 0 there is no picture to wait for, so the menu opens at
            // once, provided the welcome page is not up and the welcome gift was already taken.
            // The case of a slot at 1 is handled in LoadMenuAd, when the first picture arrives.
            if (!host().isWelcomePageShown() && Prefs::get(SavedKeys::IsGotWelcomeGift) &&
                ad.MenuAdInPages[std::size_t(MenuAdPage::Menu)] == 0) {
                engine::logInfo(LogText::xmlMenuAdDisabled);
                host().OpenMenuScene(0, true);
            }
        }
        ad.AdsStartFromSession = requiredInt(adIn, "startFrom");
        // A missing attribute keeps the present setting, while one that is not an integer stops
        // the read before the video lists.
        if (pugi::xml_attribute a = adIn.attribute("moregames")) ad.IsMoreGamesOn = intOf(adIn, a);
        if (pugi::xml_attribute a = adIn.attribute("IsMenuAdOnlyOnce")) ad.IsMenuAdOnlyOnce = intOf(adIn, a);

        // Placed after the rotation lists, page slots and starting session have been written, so
        // the host sees this document's values.
        host().SetInitialAdIndex(true);

        // The full-screen videos are listed and their names saved, without a download from here;
        // the small ones further down are fetched as well.
        readVideoAds("GamesAds", &SavedKeys::gameVideoFileName, ad.GameAdsVideoLinkList, ad.GameAdsLinkToList,
                     false);
        // Emptied before the downloads start, because a video that is already cached adds its
        // index during the call below.
        ad.MiniGameAdsDownloadedIndexList.clear();
        readVideoAds("MiniGamesAds", &SavedKeys::miniGameVideoFileName, ad.MiniGameAdsVideoLinkList,
                     ad.MiniGameAdsLinkToList, true);
    } catch (const StopReading& stop) {
        engine::logError("remote settings: ", stop.why, " in ", commonBase_, LogText::xmlReadStopped);
        return;
    }
    // Reached only when no item stopped the read.
    IsXmlDataLoaded = true;
}

// Fills the two lists index for index and saves each file name. When the element is missing, both
// lists end empty, while the saved names and cached files stay as they are.
void XMLLoadHandler::readVideoAds(const char* element, VideoKey key, std::vector<std::string>& videos,
                                  std::vector<std::string>& links, bool startDownloads) {
    videos.clear();
    links.clear();
    pugi::xml_node node = MainNode.child(element);
    if (!node) return;
    // Links and file names are matched by position in the list built here, so the document has to
    // number its videos from 1 without gaps.
    for (int k = 1; k <= kVideoAttributes; ++k)
        if (pugi::xml_attribute a = node.attribute(("video" + std::to_string(k)).c_str()))
            videos.push_back(UrlText::resolve(commonBase_, a.value()));
    const int n = int(videos.size());
    // A missing link is stored as an empty text, which keeps both lists the same length.
    for (int k = 1; k <= n; ++k)
        links.push_back(node.attribute(("videoLink" + std::to_string(k)).c_str()).value());
    for (int i = 1; i <= n; ++i) {
        pugi::xml_attribute name = node.attribute(("FileName" + std::to_string(i)).c_str());
        // Without a FileName the saved name is neither changed nor used for a download.
        if (!name) continue;
        // The name must be saved before the download, which reads it back. Saved names count from
        // 1 and download indexes from 0: i = 2 saves name 2, and DownloadVideo(1) looks up 1 + 1 =
        // 2.
        applyVideoFileName(key(i), name.value());
        if (startDownloads) DownloadVideo(i - 1);
    }
}

// Replaces the saved name of one video and clears away the file the old name stood for. An
// unchanged name keeps its file, which is how a video stays cached from launch to launch.
void XMLLoadHandler::applyVideoFileName(const StringKey<std::string>& key, const std::string& text) {
    const RemoteFileCache files = cache();
    const std::string oldName = Prefs::get(key);
    // The extension is added before the check, so what is checked is the exact name that would be
    // used on disk: "clip" becomes "clip.MP4".
    std::string newName = text + std::string(kVideoExtension);
    if (auto why = RemoteFileCache::whyUnsafe(newName); !why.empty()) {
        // Never a path out of the cache folder: the video is skipped and its old file let go.
        engine::logError("remote settings: video file name \"", text, "\" refused (", why,
                         "); that video is skipped");
        newName.clear();
    }
    // Saved even when refused and therefore empty, so the preference no longer points at the old
    // file that may be deleted next.
    Prefs::set(key, newName);
    // Only files this cache made are deleted: a saved name without the video extension (an edited
    // save) never takes another file of the data folder with it.
    const bool oldIsOurs = oldName.size() > kVideoExtension.size() && oldName.ends_with(kVideoExtension);
    // Going from "a.MP4" to "b.MP4" deletes "a.MP4"; a failed deletion is logged and the new name
    // stays in force.
    if (oldIsOurs && oldName != newName && files.exists(oldName)) {
        engine::logInfo(LogText::deleteOldVideo);
        if (!files.remove(oldName))
            engine::logError("remote settings: cannot delete ", files.pathOf(oldName).string());
    }
    // With no earlier name on record, a file already lying under the new name is not taken as this
    // video: it is removed, so the next download fetches it afresh.
    if (oldName.empty() && !newName.empty() && files.exists(newName)) files.remove(newName);
}

// Static, so it works on the current instance and not on the object that calls it. A handler used
// outside a scene has to call becomeInstance first.
void XMLLoadHandler::DownloadVideo(int MiniGameAdIndex) {
    if (!instance_) {
        engine::logError("remote settings: no remote-configuration object to download video ",
                         MiniGameAdIndex);
        return;
    }
    instance_->downloadVideoNow(MiniGameAdIndex);
}

// The checks run from cheap to costly: a usable name, then a cached file, then an address, then a
// client. A cached video therefore counts as downloaded without any network.
void XMLLoadHandler::downloadVideoNow(int index) {
    engine::logInfo("------------ Video Controller DownloadVideo");
    const RemoteFileCache files = cache();
    const std::string name = Prefs::get(SavedKeys::miniGameVideoFileName(index + 1));
    if (auto why = RemoteFileCache::whyUnsafe(name); !why.empty()) {
        engine::logError("remote settings: small video ", index, " has no usable file name (", why, ")");
        return;
    }
    const std::string path = files.pathOf(name).string();
    engine::logInfo(LogText::downloadVideoPath, path);
    AdManagerSettings& ad = host().adManager();
    if (files.exists(name)) {
        engine::logInfo(LogText::videoFileAlreadyExists);
        ad.MiniGameAdsDownloadedIndexList.push_back(index);
        return;
    }
    // Checked after the cache, since the address matters only when something has to be fetched.
    if (index < 0 || index >= int(ad.MiniGameAdsVideoLinkList.size())) {
        engine::logError("remote settings: no address for small video ", index);
        return;
    }
    auto* http = RemoteServices::get().httpClient();
    if (!http) {
        engine::logInfo(LogText::videoDownloadError);
        return;
    }
    const std::string url = ad.MiniGameAdsVideoLinkList[std::size_t(index)];
    auto id = std::make_shared<platform::HttpClient::RequestId>(0);
    std::error_code ec;
    // An existing folder is no error. The error code is there to keep a failure from throwing, and
    // its value is not looked at.
    std::filesystem::create_directories(files.folder(), ec);
    // Streamed to disk beside its name; only a whole video the player opens takes the name, and
    // anything else is fetched again next launch.
    *id = track(http->download(
        url, platform::HttpKind::Bytes, path, &RemoteFileCache::videoCheck,
        [this, id, index, path](const platform::HttpResponse& r) {
            untrack(*id);
            if (!r.ok) {
                engine::logInfo(LogText::videoDownloadError);
                engine::logError("remote settings: small video ", index, " not cached: ", r.error);
                return;
            }
            // The non-throwing form, because the size is wanted for the log line alone and must
            // not end the callback.
            std::error_code sizeError;
            engine::logInfo(LogText::videoDownloadSuccess, std::filesystem::file_size(r.file, sizeError));
            engine::logInfo("------Path=", path);
            // The index is added only now, when the file has its final name. The host is looked up
            // again because it may have changed during the download.
            host().adManager().MiniGameAdsDownloadedIndexList.push_back(index);
        }));
}

// Goes through the static DownloadVideo, so it needs a current instance; when small video 0 is
// already cached, no request is made.
void XMLLoadHandler::LoadGameAd() {
    host().setCurrentGameAdIndex(host().GameAdIndex());
    engine::logInfo(LogText::houseVideoDownloadNow);
    DownloadVideo(0);
}

}  // namespace game
