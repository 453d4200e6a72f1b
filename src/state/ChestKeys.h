#pragma once

namespace game {

// The saved keys toward a chest ("_keysCollected"): a level complete may earn one, a chest takes
// them all. Never more than three are held.
class ChestKeys {
  public:
    static constexpr int kMaxKeys = 3;

    // Saved count, read as 0-3 even if the stored number is out of range.
    static int count();
    // One more key, capped at kMaxKeys; saved at once. Returns the new count.
    static int addKey();
    static void removeKeys();
};

}  // namespace game
