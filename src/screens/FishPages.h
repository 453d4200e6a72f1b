#pragma once

namespace game {

class PageSwitcher;

// The fish collection and the fish-unlock panel of the level scene: opened from the display, from
// the unlock panel over the level-complete page, and closed back to where the player was.
class FishPages {
  public:
    explicit FishPages(PageSwitcher& pages);

    // The unlock panel on or off, directly (it lies over the level-complete page).
    void ShowFishUnlock(bool shown);
    // The collection by a page switch; play stops.
    void ShowFishSelection();
    // From the unlock panel: the panel off and the collection on, directly; play stops.
    void ShowFishSelectionFromFishUnlock();
    // Back to the level-complete page after an unlock, else to the display with play going on.
    void CloseFishSelection();

  private:
    PageSwitcher& pages_;
};

}  // namespace game
