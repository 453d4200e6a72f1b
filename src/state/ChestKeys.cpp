/*
 * Keeps the held keys as one saved integer that is clamped on each read, so addKey also replaces
 * an out-of-range stored number.
 */
#include "state/ChestKeys.h"

#include <algorithm>

#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

int ChestKeys::count() {
    return std::clamp(Prefs::get(SavedKeys::keysCollected), 0, kMaxKeys);
}

int ChestKeys::addKey() {
    int keys = std::min(count() + 1, kMaxKeys);
    Prefs::set(SavedKeys::keysCollected, keys);
    return keys;
}

void ChestKeys::removeKeys() {
    Prefs::set(SavedKeys::keysCollected, 0);
}

}  // namespace game
