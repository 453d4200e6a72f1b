#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "orchestration/AdManagerHooks.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The more-games panel: one tile at a time, the next in turn at every opening (the turn is saved
// as "LastShownMGIndex", so it carries over launches). Each tile shows one more-games picture and
// is a button to its store link. Hidden when created. While it lives it is the orchestrator's
// level-complete more-games panel (ShowLCMoreGames / HideLCMoreGames open and close it).
class MoreGamesHandler : public engine::Component, public LevelCompleteMoreGames {
  public:
    static void reflect(engine::ComponentRegistry& registry);
    static MoreGamesHandler* instance;

    std::vector<engine::Ref<engine::GameObject>> MGList;  // the tiles, set in the scene
    bool IsCreatedMGList = false;
    int MgListCount = 0;

    // Gives tile i the picture MgImgList[i] (a missing picture leaves the tile's own).
    void CreateMGList(int count);
    void Open();
    void Close();
    void MGBtnClick(int index);

    // LevelCompleteMoreGames
    void ShowLCMoreGames() override { Open(); }
    void HideLCMoreGames() override { Close(); }

  protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace game
