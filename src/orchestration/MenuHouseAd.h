#pragma once
#include <array>

#include "orchestration/AdManagerSettings.h"

namespace game {

// The menu house ad: which remote picture shows next, on which pages it opens (MenuAdInPages) and
// whether it was shown there in this run, and picture 0 held until there is a menu-ad page to hold
// it. The page itself is the house-ad part's (HouseAds).
class MenuHouseAd {
  public:
    explicit MenuHouseAd(const AdManagerSettings& settings) : settings_(settings) {}

    // The picture to show next; -1 until one has arrived.
    int currentIndex = -1;
    // The menu-ad page is open (the page sets and clears it).
    bool pageOpen = false;

    // Moves to the next picture that has arrived (wrapping); unchanged while none has.
    void chooseNext();
    // Opens the page with the current picture when the page's switch is on, the picture has arrived
    // and it was not shown on this page yet in this run; `markShown` records that it was.
    void openOn(MenuAdPage page, bool markShown);
    bool wasShownOn(MenuAdPage page) const { return shown_[std::size_t(page)]; }

    // Menu-ad picture 0 for the page's image slot (kept here while there is no page).
    void setPicture(const RemotePicturePtr& picture);
    bool pictureInPlace() const;

  private:
    const AdManagerSettings& settings_;
    std::array<bool, 5> shown_{};
    RemotePicturePtr heldPicture_;
};

}  // namespace game
