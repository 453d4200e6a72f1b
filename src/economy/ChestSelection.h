#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks the highlight image of a chest on the chest page; it has no behaviour of its own.
class ChestSelection : public engine::Component {};

}  // namespace game
