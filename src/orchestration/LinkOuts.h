#pragma once
#include <string>
#include <string_view>

#include "orchestration/AdManagerSettings.h"

namespace game {

class CoinRewards;

// The addresses the link-outs open, read at each call (the orchestrator's scene and game settings).
struct LinkPages {
    const std::string& privacyPolicy;
    const std::string& termsOfService;
    const std::string& facebook;
    const std::string& youtube;
    const std::string& twitter;
    const std::string& instagram;
    const std::string& developer;
};

// The maker's social networks, as the follow operations name them.
enum class SocialNetwork { Facebook, Youtube, Twitter, Instagram };

// Link-outs: the two shares through the phone bridge, the maker's social pages (marked used, with
// an optional coin reward 2 s later whether or not the player follows), the privacy-policy, terms
// and developer pages. Every address is checked to be a web link before it goes anywhere; a bad one
// is logged and not opened.
class LinkOuts {
  public:
    LinkOuts(CoinRewards& rewards, const AdManagerSettings& settings, LinkPages pages);

    // The phone bridge's Facebook share of ShareDesc and ShareUrl; with coins, paid 2 s later.
    void shareOnFacebook(int rewardCoins);
    // The share sheet with ShareDesc and the share link after it; never pays.
    void shareText();
    // Opens the network's page and saves its used-key ("FacebookUsed", ...) as "true".
    void follow(SocialNetwork network, int rewardCoins);
    void openPrivacyPolicy();
    void openTermsOfService();
    void openDeveloperPage();

  private:
    // True when the link was handed on.
    bool open(std::string_view what, const std::string& url);

    CoinRewards& rewards_;
    const AdManagerSettings& settings_;
    LinkPages pages_;
};

}  // namespace game
