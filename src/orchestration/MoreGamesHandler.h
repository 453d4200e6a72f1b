#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "orchestration/AdManagerHooks.h"

namespace game {

// The more-games panel: one tile at a time, the next in turn at every opening (the turn is saved
// as "LastShownMGIndex", so it carries over launches). Each tile shows one more-games picture and
// is a button to its store link. Hidden when created. While it lives it is the orchestrator's
// level-complete more-games panel (ShowLCMoreGames / HideLCMoreGames open and close it).
//
// It belongs to the result pages (`resultPages`, page indices of the screen controller): it opens
// only while one of them is the page shown, and closes as soon as another page is asked for or
// play starts (next level, retry, pause, resume). A page opened over its page (the new fish's
// panel) hides it until that page goes; its own canvas is switched off meanwhile, so the panel
// never lies over another page's buttons. With no result pages set it may open on any page, but
// never during play.
class MoreGamesHandler : public engine::Component, public LevelCompleteMoreGames {
  public:
    static MoreGamesHandler* instance() { return instance_; }

    std::vector<engine::Ref<engine::GameObject>> MGList;  // the tiles, set in the scene
    bool IsCreatedMGList = false;
    int MgListCount = 0;
    std::vector<int> resultPages;

    // Gives tile i the picture MgImgList[i] (a missing picture leaves the tile's own).
    void CreateMGList(int count);
    // Shows the panel with the next tile in turn, where it may show; open already, it keeps its tile.
    void Open();
    void Close();
    void MGBtnClick(int index);

    // LevelCompleteMoreGames: one opening per level complete, however often it is asked (the
    // result page's report and the next button both ask), so a panel the player closed stays shut.
    void ShowLCMoreGames() override;
    void HideLCMoreGames() override { Close(); }

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onLateUpdate(float dt) override;
    void onDestroy() override;

  private:
    static inline MoreGamesHandler* instance_ = nullptr;

    enum class Place { Shown, Covered, Gone };
    // Where the panel stands now: on its page, under a page shown over it, or out of place.
    Place placeNow() const;
    void follow();
    void setVisible(bool visible);

    int openedForComplete_ = -1;
};

}  // namespace game
