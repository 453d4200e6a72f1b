#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ChestHandler;

// The chest page's button commands. A hidden page's components are not created until it is first
// shown, so the commands are registered from here, on an object that is active from the scene's
// start, and passed on to the page's handler:
//   "ChestHandler.OpenChest"            the chest is the binding's target, else the button's object
//   "ChestHandler.WatchVideoToGetKeys"
//   "ChestHandler.ShowLC"
class ChestCommands : public engine::Component {
  public:
    static constexpr const char* kCommandPrefix = "ChestHandler.";

    engine::Ref<ChestHandler> handler;

  protected:
    void onCreate() override;
};

}  // namespace game
