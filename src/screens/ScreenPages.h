#pragma once

namespace game {

// Where the shipped scenes keep their pages in the screen controller's list, and the scene and
// object names the level flow uses.
struct ScreenPages {
    // Entry 0 of both scenes: the in-level display of the level scene, the main menu of the menu.
    static constexpr int kMenuPage = 0;

    // The level scene.
    static constexpr int kFailPage = 1;
    static constexpr int kCompletePage = 2;
    static constexpr int kFishCollectionPage = 3;
    static constexpr int kPausePage = 4;
    // Switched on and off directly, over the level-complete page.
    static constexpr int kFishUnlockPage = 6;
    // The end of the game: every level done.
    static constexpr int kGameEndPage = 9;

    // The menu scene.
    static constexpr int kLevelMapPage = 4;
    static constexpr int kMenuFishCollectionPage = 5;
    static constexpr int kStorePage = 6;

    static constexpr const char* kMenuScene = "Menu";
    // The launch's loading overlay, removed before the menu scene is loaded.
    static constexpr const char* kLoadingPageName = "LoadingPage";
};

}  // namespace game
