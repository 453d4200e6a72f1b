// The menu-ad document: menu house-ad pictures, the more-games tiles and the web-view links.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/PreparedPictures.h"
#include "orchestration/RemoteServices.h"
#include "orchestration/UrlText.h"
#include "orchestration/XMLLoadHandler.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

// Highest number tried for the "mimg" and "linkto" pairs of an orientation element. Gaps are
// allowed, since incomplete pairs are skipped.
constexpr int kOrientationEntries = 9;
// Highest number tried for the "mgImgLink" attributes.
constexpr int kMoreGamesEntries = 10;

// Picture files are named after their address, so a picture keeps its file from launch to launch.
std::string pictureName(const std::string& url, const std::string& extension) {
    // These numbers decide the file names on disk. Changing them gives every picture a new name,
    // and the next pruning then deletes the files cached under the old ones.
    std::uint64_t hash = 1469598103934665603ull;
    // Unsigned arithmetic wraps on overflow by definition, and the unsigned char keeps bytes above
    // 127 from being sign-extended, so one address gives the same name on every platform.
    for (unsigned char c : url) hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hexadecimal digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return "housead-" + std::string(text) + extension;
}

// A folder of its own below the cache folder, so that pruning does not walk through the cached
// videos.
constexpr const char* kPictureFolder = "housead-pictures";

// Drops cached pictures no address of the current document names, so the folder does not grow
// with every change of the publisher's pictures. Only files named like ours are touched; a file
// is named by what comes before its first dot. A download's leftovers (".download", ".part", from
// a cancel or a crash) always go: nothing of this document is on its way yet.
void prunePictures(const std::filesystem::path& folder, const std::vector<std::string>& keep) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::string> stems;
    // Compared without an extension, because that comes from the decoded picture's kind and cannot
    // be told from the address.
    for (auto& url : keep) stems.push_back(pictureName(url, ""));
    // If the folder cannot be opened, the error code makes this an empty loop instead of an
    // exception.
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("housead-", 0) != 0 || !entry.is_regular_file(ec)) continue;
        // For "housead-0123456789abcdef.3.download" the stem is "housead-0123456789abcdef", the
        // same as for the finished picture.
        const std::string stem = name.substr(0, name.find('.'));
        const bool leftover = name.ends_with(".download") || name.ends_with(".part");
        if (leftover || std::find(stems.begin(), stems.end(), stem) == stems.end())
            std::filesystem::remove(entry.path(), ec);
    }
}

// An empty part is found in any text, which is why the callers test the package identifier for
// being empty first.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void XMLLoadHandler::readMenuAdDocument(std::string_view text, const std::string& baseUrl) {
    engine::logInfo("implement code");
    menuBase_ = baseUrl;
    // Both nodes are handles into menuDoc_, whose old tree goes when the new text is loaded, so
    // they are cleared before that.
    MainMenuAdNode = {};
    MoreGamesNode = {};
    pugi::xml_parse_result parsed = menuDoc_.load_buffer(text.data(), text.size());
    if (!parsed) engine::logError(LogText::xmlParseError, parsed.description(), " at byte ", parsed.offset);
    engine::logInfo(LogText::xmlLoaded);
    // A partly parsed tree is not used: both nodes stay empty and the lists of an earlier document
    // remain.
    if (!parsed) return;
    MainMenuAdNode = menuDoc_.child("games");
    if (!MainMenuAdNode) {
        engine::logError("remote settings: ", baseUrl, " has no root element \"games\"; nothing is read");
        return;
    }
    ReadMenuAdXmlData();
}

// The test is by substring and in one direction: with "abc" listed, "ab" counts as found, but with
// "ab" listed, "abc" does not. The order in which links are added can therefore decide which are
// kept.
bool XMLLoadHandler::IsFoundInList(const std::string& Url) {
    const std::string& self = RemoteServices::get().config().packageIdentifier;
    if (!self.empty() && contains(Url, self)) {
        engine::logInfo(LogText::foundSameIdentifier);
        return true;
    }
    for (const std::string& link : host().adManager().MenuAdLinkTo)
        if (contains(link, Url)) return true;
    return false;
}

// Rebuilds the menu-ad and tile lists first and requests pictures only at the end, because the
// answers write into slots by index and the pruning has to know every address that is still
// wanted.
void XMLLoadHandler::ReadMenuAdXmlData() {
    if (!MainMenuAdNode) return;
    AdManagerSettings& ad = host().adManager();
    const std::string& self = RemoteServices::get().config().packageIdentifier;
    // Emptied before the first entry is added: IsFoundInList compares with MenuAdLinkTo, so links
    // left from an earlier read would make the same document's entries look like duplicates.
    ad.MenuAdImgLink.clear();
    ad.MenuAdLinkTo.clear();
    ad.MenuAdTextures.clear();

    // An entry needs both its picture and its store link; a link to this game or one already
    // listed is never shown.
    auto addMenuAd = [&](pugi::xml_attribute img, pugi::xml_attribute link) {
        // Pictures and links are added together or not at all, so one index serves both lists.
        if (!img || !link || IsFoundInList(link.value())) return;
        ad.MenuAdImgLink.push_back(UrlText::resolve(menuBase_, img.value()));
        ad.MenuAdLinkTo.push_back(link.value());
    };

    // The game's own element is named by its package identifier. Without an identifier or such an
    // element, "common" takes its place, but only for the two web links and not for a menu ad.
    pugi::xml_node own = self.empty() ? pugi::xml_node() : MainMenuAdNode.child(self.c_str());
    if (!own) {
        engine::logInfo(LogText::bundleNodeNotFound);
        own = MainMenuAdNode.child("common");
    } else {
        // Added ahead of the orientation's entries, so when accepted it is menu ad 0, the one that
        // is loaded first.
        addMenuAd(own.attribute("mimg"), own.attribute("linkto"));
    }
    // An attribute that is missing gives an empty text here, which replaces the earlier link.
    if (own) {
        ad.MgLink = own.attribute("MgLink").value();
        ad.ExitLink = own.attribute("exitLink").value();
    }

    const char* orientation = host().gameResolution() == GameResolution::LandScape ? "LandScape" : "Portrait";
    pugi::xml_node pictures = MainMenuAdNode.child(orientation);
    // What was read so far stays, namely the two web links and possibly the game's own entry, but
    // no picture is requested and the tiles are not touched.
    if (!pictures) {
        engine::logError("remote settings: ", menuBase_, " has no \"", orientation,
                         "\" element; the menu-ad read stops here");
        return;
    }
    for (int k = 1; k <= kOrientationEntries; ++k) {
        const std::string n = std::to_string(k);
        addMenuAd(pictures.attribute(("mimg" + n).c_str()), pictures.attribute(("linkto" + n).c_str()));
    }

    bool tiles = false;
    // Without this element the tile lists of an earlier read stay, and no new tile chain is
    // started.
    if (pugi::xml_node more = MainMenuAdNode.child("moregames")) {
        tiles = true;
        MoreGamesNode = more;
        ad.MgImgLinkList.clear();
        ad.MgLinkToList.clear();
        for (int k = 1; k <= kMoreGamesEntries; ++k)
            if (pugi::xml_attribute a = more.attribute(("mgImgLink" + std::to_string(k)).c_str()))
                ad.MgImgLinkList.push_back(UrlText::resolve(menuBase_, a.value()));
        // One link per picture found, empty when missing. As links are matched by position, the
        // document has to number its tile pictures from 1 without gaps.
        for (std::size_t k = 1; k <= ad.MgImgLinkList.size(); ++k)
            ad.MgLinkToList.push_back(more.attribute(("mgLinkto" + std::to_string(k)).c_str()).value());
        // Walks backwards so that an erased tile does not shift the ones still to be visited. The
        // picture address goes with the link, which keeps both lists aligned.
        for (std::size_t i = ad.MgLinkToList.size(); i-- > 0;)
            if (!self.empty() && contains(ad.MgLinkToList[i], self)) {
                ad.MgLinkToList.erase(ad.MgLinkToList.begin() + std::ptrdiff_t(i));
                ad.MgImgLinkList.erase(ad.MgImgLinkList.begin() + std::ptrdiff_t(i));
            }
        // One slot per tile, null until its picture arrives.
        ad.MgImgList.assign(ad.MgImgLinkList.size(), nullptr);
        // Rewinds the chain, and clearing the flag lets the list be built again for the new tiles.
        NextMGIndex = 0;
        mgListBuilt_ = false;
    }

    // Pruned before any of this document's pictures is on its way, so only leftovers go.
    std::vector<std::string> named = ad.MenuAdImgLink;
    // Both kinds of picture share the folder, so both have to be named or the pruning would delete
    // the tiles.
    named.insert(named.end(), ad.MgImgLinkList.begin(), ad.MgImgLinkList.end());
    prunePictures(cache().folder() / kPictureFolder, named);

    // Starts the chain with the first tile; each finished tile starts the next one.
    if (tiles && !ad.MgImgLinkList.empty()) DownloadImg(ad.MgImgLinkList[0], 0);
    host().LoadDummyUrls();

    // The slots must exist before the request, because an answer whose index has no slot is
    // dropped. The other menu ads are requested when picture 0 has arrived.
    ad.MenuAdTextures.assign(ad.MenuAdImgLink.size(), nullptr);
    if (!ad.MenuAdImgLink.empty() && !ad.MenuAdImgLink[0].empty()) LoadMenuAd(0);
}

// Reports through done: a picture with an empty error, or null with the reason. Without an HTTP
// client done runs before this returns, so a caller has to have its own state ready before
// calling.
void XMLLoadHandler::requestPicture(const std::string& url,
                                    std::function<void(RemotePicturePtr, std::string)> done) {
    auto* http = RemoteServices::get().httpClient();
    if (!http) {
        done(nullptr, "no HTTP client");
        return;
    }
    const RemoteFileCache pictures(cache().folder() / kPictureFolder);
    std::error_code ec;
    std::filesystem::create_directories(pictures.folder(), ec);
    // The body goes to disk as it arrives and is decoded there, off the frame thread, within the
    // decoder's scan and time budget; it takes its name (with its kind's extension) once it passed.
    // Each request has its own arrival file: the same picture may be on its way twice (a menu ad
    // and a tile), and neither may take the other's half-written file.
    const std::string stem = pictureName(url, "");
    // The running number makes the name unique within this handler, as in stem.1.download and
    // stem.2.download for two requests of one address.
    const std::string arrived =
        pictures.pathOf(stem + "." + std::to_string(++pictureRequests_) + ".download").string();
    // Filled by the check and read by the answer below, which is how the decoded surface, the size
    // and the extension get from one to the other.
    auto probe = std::make_shared<RemotePicture::Probe>();
    // Holds the probe and the stop flag by shared ownership and not the handler itself, since the
    // check runs off the frame thread and may outlast it. An empty text means the picture passed.
    auto check = [probe, gone = gone_](const std::string& file) {
        *probe = RemotePicture::probeFile(file, true, gone.get());
        return probe->ok ? std::string() : probe->error;
    };
    auto id = std::make_shared<platform::HttpClient::RequestId>(0);
    *id = track(http->download(url, platform::HttpKind::Image, arrived, check,
                               [this, id, url, done, probe, stem, arrived](const platform::HttpResponse& r) {
                                   untrack(*id);
                                   if (!r.ok) {
                                       const std::string why = r.error.empty()
                                                                   ? "HTTP status " + std::to_string(r.status)
                                                                   : r.error;
                                       // The probe has an error only when the file arrived and the
                                       // check refused it, so plain network failures are not
                                       // logged here as dropped pictures.
                                       if (!probe->error.empty())
                                           engine::logWarning(LogText::pictureDropped, url, ": ", why);
                                       done(nullptr, why);
                                       return;
                                   }
                                   const RemoteFileCache pictureFolder(cache().folder() / kPictureFolder);
                                   const std::string name = stem + probe->extension;
                                   std::error_code moveError;
                                   // The final name replaces a file already there, so a second
                                   // download of the same picture simply takes its place.
                                   std::filesystem::rename(arrived, pictureFolder.pathOf(name), moveError);
                                   if (moveError) {
                                       // The arrival file is of no use without its final name. The
                                       // error code is reused, as its value is no longer needed.
                                       std::filesystem::remove(arrived, moveError);
                                       done(nullptr, "cannot move " + arrived + " into place");
                                       return;
                                   }
                                   auto picture = std::make_shared<RemotePicture>();
                                   // The decoded surface is stored under this same path, so the
                                   // two must stay identical.
                                   picture->file = pictureFolder.pathOf(name).string();
                                   // Its first draw uploads what the check decoded.
                                   engine::PreparedPictures::put(picture->file, std::move(probe->surface));
                                   picture->width = probe->width;
                                   picture->height = probe->height;
                                   done(std::move(picture), {});
                               }));
}

// Index 0 is the lead picture: its arrival sets the menu-ad image, may open the menu and then
// requests the others. The rest just fill their slots.
void XMLLoadHandler::LoadMenuAd(int Index) {
    engine::logInfo("---- LoadMenuAd Index=", Index);
    const AdManagerSettings& settings = host().adManager();
    if (Index < 0 || Index >= int(settings.MenuAdImgLink.size())) {
        engine::logError(LogText::menuAdNotLoaded, "no menu ad ", Index);
        return;
    }
    requestPicture(settings.MenuAdImgLink[std::size_t(Index)],
                   [this, Index](RemotePicturePtr picture, std::string error) {
                       if (!picture) {
                           engine::logWarning(LogText::menuAdNotLoaded, error);
                           return;
                       }
                       // Fetched again and not captured, because the host may be a different one
                       // by the time the picture arrives.
                       AdManagerSettings& ad = host().adManager();
                       engine::logInfo("------------- MenuAdDownloaded Index=", Index,
                                       ":::MenuadinPages=", ad.MenuAdInPages[0]);
                       // A newer document may have shortened the list during the download.
                       if (Index >= int(ad.MenuAdTextures.size())) return;
                       ad.MenuAdTextures[std::size_t(Index)] = picture;
                       // Without this return each later picture would request the whole row again.
                       if (Index != 0) return;
                       host().setMenuAdImage(picture);
                       host().SetCurrentMenuAdIndex();
                       // The picture is in place by now, so a menu opened here can show it. This
                       // is the counterpart of the check in ReadAllCommonXmlData, which opens the
                       // menu at once when the slot is 0.
                       if (!host().isWelcomePageShown() && Prefs::get(SavedKeys::IsGotWelcomeGift) &&
                           ad.MenuAdInPages[0] == 1)
                           host().OpenMenuScene(0, true);
                       // Requested together, unlike the tiles, which go one after another.
                       for (int k = 1; k < int(ad.MenuAdImgLink.size()); ++k) LoadMenuAd(k);
                   });
}

// Looks for another tile with the same address whose picture has already arrived. For addresses A,
// B, A, tile 2 gets index 0 once slot 0 is filled; if that picture failed, the answer is -1 and
// the address is requested again.
int XMLLoadHandler::IsFoundMGLink(int Index) {
    const AdManagerSettings& ad = host().adManager();
    if (Index < 0 || Index >= int(ad.MgImgLinkList.size())) {
        engine::logError("XMLLoadHandler IsFoundMGLink error =index ", Index, " outside the list");
        return -1;
    }
    for (int j = 0; j < int(ad.MgImgLinkList.size()); ++j)
        if (j != Index && ad.MgImgLinkList[std::size_t(j)] == ad.MgImgLinkList[std::size_t(Index)] &&
            j < int(ad.MgImgList.size()) && ad.MgImgList[std::size_t(j)])
            return j;
    return -1;
}

void XMLLoadHandler::DownloadImg(const std::string& url, int Index) {
    const int k = IsFoundMGLink(Index);
    // Set before the request, because done may run inside requestPicture and continueImageChain
    // then reads it at once.
    NextMGIndex = Index + 1;
    if (k == -1) {
        requestPicture(url, [this, Index](RemotePicturePtr picture, std::string error) {
            AdManagerSettings& ad = host().adManager();
            if (picture && Index < int(ad.MgImgList.size())) {
                // The pivot is changed on a copy, so the picture that was handed over keeps its
                // own.
                auto tile = std::make_shared<RemotePicture>(*picture);
                tile->pivot = {0, 0};
                ad.MgImgList[std::size_t(Index)] = std::move(tile);
            } else if (!picture) {
                // The chain goes on: one missing tile picture must not hold back the others.
                engine::logWarning(LogText::moreGamesImageError, error);
            }
            // Runs after success and failure alike, since nothing else moves the chain on.
            continueImageChain();
        });
        return;
    }
    // The address was already fetched for tile k, so both slots share one picture object and no
    // request is made.
    AdManagerSettings& ad = host().adManager();
    if (Index < int(ad.MgImgList.size()))
        ad.MgImgList[std::size_t(Index)] = ad.MgImgList[std::size_t(k)];
    else
        engine::logError("XMLLoadHandler DownloadImg error 222=index ", Index, " outside the list");
    continueImageChain();
}

// One step of the chain. The bound comes from the links and the address from the pictures, which
// is valid because ReadMenuAdXmlData leaves both lists equally long.
void XMLLoadHandler::continueImageChain() {
    const AdManagerSettings& ad = host().adManager();
    if (NextMGIndex < int(ad.MgLinkToList.size()))
        DownloadImg(ad.MgImgLinkList[std::size_t(NextMGIndex)], NextMGIndex);
    else
        buildMoreGamesList();
}

// Built once, after the last picture of the chain has arrived (or failed), so no tile is built
// before its picture.
void XMLLoadHandler::buildMoreGamesList() {
    // Further calls do nothing until a new document with tiles clears the flag.
    if (mgListBuilt_) return;
    mgListBuilt_ = true;
    // The count is that of the slots, so tiles whose picture failed are included and their slots
    // are still null.
    host().CreateMGList(int(host().adManager().MgImgList.size()));
}

}  // namespace game
