#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The store page's one pulsing offer. Every time the page becomes active its tiles are put back
// at rest (tweens stopped, scale 1, pulse removed); 2 s later one tile, drawn with the engine's
// seeded random numbers, gets a ScaleTween with its defaults and pulses until the page opens again.
class StorePageHandler : public engine::Component {
  public:
    static constexpr float kPulseDelay = 2.0f;

    ~StorePageHandler() override;

    // The offer tiles.
    std::vector<engine::Ref<engine::GameObject>> items;
    // Kept for content; nothing here reads them.
    std::vector<engine::Ref<engine::GameObject>> buyBtns;

    // The live store page: the remembered one, else the first in the current engine's world
    // (hidden or not), which is then remembered. Null when there is none.
    static StorePageHandler* instance();

    // Gives one tile, uniformly at random, the pulse. No tiles: nothing pulses.
    void RandomItemLoop();
    // Index in items of the tile RandomItemLoop picked since the page last opened; -1 for none.
    int pulsingIndex() const { return pulsingIndex_; }

  protected:
    void onEnable() override;
    void onDestroy() override;

  private:
    void resetTiles();

    static inline StorePageHandler* instance_ = nullptr;
    int pulsingIndex_ = -1;
};

}  // namespace game
