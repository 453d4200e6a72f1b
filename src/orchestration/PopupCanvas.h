#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// A popup of the canvas that has its own way of closing (the rate popup); closeAll() runs it after
// deactivating the popup. A popup component derives from this next to its Component.
class ClosablePopup {
  public:
    virtual ~ClosablePopup() = default;
    virtual void closePopup() = 0;
};

// The popups of the launch scene's popup canvas: every child of the canvas but its last three,
// which are the shade, the toast layer and the touch blocker.
class PopupCanvas {
  public:
    void collect(engine::GameObject* canvas);
    bool anyOpen() const;
    // Deactivates every open popup and runs the own close of those that have one.
    void closeAll() const;
    const std::vector<engine::Ref<engine::GameObject>>& popups() const { return popups_; }

  private:
    std::vector<engine::Ref<engine::GameObject>> popups_;
};

}  // namespace game
