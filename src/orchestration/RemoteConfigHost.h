#pragma once
#include <string>

#include "orchestration/AdEnums.h"
#include "orchestration/AdManagerSettings.h"
#include "services/RemoteLinks.h"

namespace game {

// What the remote-configuration reader needs from the session orchestrator: the settings it fills
// and the calls it makes when a document or a picture arrives. The orchestrator implements it and
// registers itself with setInstance(); until one does, the reader fills a standalone host of its
// own (StandaloneRemoteHost), so the documents are read the same with or without an orchestrator.
// The current host is also the web views' source of the documents' links.
class RemoteConfigHost : public RemoteLinks {
  public:
    virtual ~RemoteConfigHost() = default;

    static RemoteConfigHost* instance() { return instance_; }
    // Also registers (and clears) the host as the current RemoteLinks.
    static void setInstance(RemoteConfigHost* host);
    // Clears only when host is the current one.
    static void clearInstance(const RemoteConfigHost* host);

    virtual AdManagerSettings& adManager() = 0;
    virtual AllAdsHandlerSettings& allAdsHandler() = 0;
    std::string exitLink() override { return adManager().ExitLink; }
    std::string moreGamesLink() override { return adManager().MgLink; }
    // Which orientation element of the menu-ad document applies.
    virtual GameResolution gameResolution() const = 0;
    // The network check (carrier data or a local network).
    virtual bool isNetworkReachable() = 0;

    // After the common document: the rotation indices restart on the new lists.
    virtual void SetInitialAdIndex(bool gotXmlData) { (void)gotXmlData; }
    virtual void OpenMenuScene(float waitSeconds, bool fromXml) {
        (void)waitSeconds;
        (void)fromXml;
    }
    // Picks the menu house ad to show next (menu-ad picture 0 has arrived).
    virtual void SetCurrentMenuAdIndex() {}
    // Puts menu-ad picture 0 into the menu-ad page's image slot.
    virtual void setMenuAdImage(const RemotePicturePtr& picture) { (void)picture; }
    // Whether the welcome page is on screen.
    virtual bool isWelcomePageShown() const { return false; }
    // Builds the more-games list from MgImgList.
    virtual void CreateMGList(int count) { (void)count; }
    // Preloads the web views with MgLink / ExitLink.
    virtual void LoadDummyUrls() {}
    // The house-ad player's current video and the orchestrator's position in the video list.
    virtual int GameAdIndex() const { return 0; }
    virtual void setCurrentGameAdIndex(int index) { (void)index; }

  private:
    static inline RemoteConfigHost* instance_ = nullptr;
};

}  // namespace game
