#pragma once
#include <atomic>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "orchestration/RemoteConfigHost.h"
#include "orchestration/RemoteFileCache.h"
#include "platform/HttpClient.h"
#include "state/SavedKey.h"

namespace game {

class StandaloneRemoteHost;

// The remote configuration: at start it fetches the common document and the menu-ad document
// once, copies what they say into the orchestrator's and the mediation's settings (through the
// RemoteConfigHost), fetches the menu house-ad pictures and the more-games tiles, and keeps the
// small house-ad videos cached in the data folder. Every value has a default, so a launch without
// network, or with a broken document, plays the same with the defaults.
//
// The documents are untrusted: cache file names that would leave the data folder are refused,
// downloads are capped in size by the HTTP client, and addresses relative to a document are taken
// relative to its own address (which is how the bundled sample documents name their files).
class XMLLoadHandler : public engine::Component {
  public:
    XMLLoadHandler();
    ~XMLLoadHandler() override;

    pugi::xml_node MainNode;        // "GameData" of the common document, once parsed
    pugi::xml_node MainMenuAdNode;  // "games" of the menu-ad document, once parsed
    // True once the common document has been read to its end (a stopped read leaves it false).
    bool IsXmlDataLoaded = false;
    static XMLLoadHandler* instance() { return instance_; }
    // A handler that reads documents outside a scene (the command-line reader, the fuzzers)
    // becomes the instance here, as a scene's does when it is created; its destructor clears it.
    void becomeInstance() { instance_ = this; }
    pugi::xml_node MoreGamesNode;
    int NextMGIndex = 0;

    // Cache files are the document's "FileName" + this; the name is saved under
    // "GameVideoFileName_" / "MiniGameVideoFileName_" + number.
    static constexpr std::string_view kVideoExtension = ".MP4";

    // The orchestrator to fill; null: the current one (RemoteConfigHost::instance()) or, without
    // one, a standalone host owned by this component.
    void setHost(RemoteConfigHost* host) { host_ = host; }
    RemoteConfigHost& host();

    // Both documents, as the start does.
    void LoadAllCommonXML();
    void LoadMenuAdXML();

    // Parses a document's text and reads it, as a finished fetch does. baseUrl is the document's
    // address (relative addresses in it are taken from there). The command-line reader uses these.
    void readCommonDocument(std::string_view text, const std::string& baseUrl);
    void readMenuAdDocument(std::string_view text, const std::string& baseUrl);

    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();

    // Self-and-duplicate test of a menu-ad link.
    bool IsFoundInList(const std::string& Url);
    void LoadMenuAd(int Index);
    void DownloadImg(const std::string& url, int Index);
    int IsFoundMGLink(int Index);
    // Fetches and caches one small house-ad video (through instance()).
    static void DownloadVideo(int MiniGameAdIndex);
    void LoadGameAd();

    // Where the videos and pictures are cached.
    RemoteFileCache cache() const;
    // Whether the more-games list has been built in this launch.
    bool moreGamesListBuilt() const { return mgListBuilt_; }

  protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

  private:
    static inline XMLLoadHandler* instance_ = nullptr;

    void fetchDocument(bool common);
    void requestPicture(const std::string& url, std::function<void(RemotePicturePtr, std::string)> done);
    platform::HttpClient::RequestId track(platform::HttpClient::RequestId id);
    void untrack(platform::HttpClient::RequestId id);
    void cancelRequests();

    using VideoKey = StringKey<std::string> (*)(int);
    void readVideoAds(const char* element, VideoKey key, std::vector<std::string>& videos,
                      std::vector<std::string>& links, bool startDownloads);
    void applyVideoFileName(const StringKey<std::string>& key, const std::string& text);
    void downloadVideoNow(int index);
    void continueImageChain();
    void buildMoreGamesList();

    RemoteConfigHost* host_ = nullptr;
    std::unique_ptr<StandaloneRemoteHost> standalone_;
    pugi::xml_document commonDoc_;
    pugi::xml_document menuDoc_;
    std::string commonBase_;
    std::string menuBase_;
    bool mgListBuilt_ = false;
    int pictureRequests_ = 0;  // numbers each picture download's arrival file
    // Set when this goes; the picture checks running off the frame thread hold it.
    std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
    struct Pending {
        platform::HttpClient* client;
        platform::HttpClient::RequestId id;
    };
    std::vector<Pending> requests_;  // cancelled when this goes, so no answer reaches a dead object
};

}  // namespace game
