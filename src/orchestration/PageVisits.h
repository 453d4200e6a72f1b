#pragma once

namespace game {

// Counts visits of the menu, the level map and the fish page in their saved keys (shown by the
// VisitCountLabel), only while the network is reachable. The menu's count is kept across launches;
// the other two start again at every launch.
class PageVisits {
  public:
    enum class Page { Menu, LevelMap, FishPage };

    // sessionCount is the run's launch number, refreshed from the saved key at each count.
    explicit PageVisits(int& sessionCount) : sessionCount_(sessionCount) {}

    // The last count made (diagnostic).
    int lastCount = 0;

    // At the start of a launch: the level map's and fish page's counts back to 0.
    void startLaunch();
    void count(Page page);

  private:
    int& sessionCount_;
};

}  // namespace game
