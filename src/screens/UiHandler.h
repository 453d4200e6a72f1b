#pragma once
#include "screens/UIHandlerBase.h"

namespace game {

// The game's screen controller. The level-flow commands live here.
class UiHandler : public UIHandlerBase {
  public:
    UiHandler();
    ~UiHandler() override;
};

}  // namespace game
