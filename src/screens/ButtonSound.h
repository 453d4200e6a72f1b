#pragma once
#include "engine/core/Component.h"

namespace game {

// Plays the button sound (clip 0 of the sound player's third source) on every tap of the button
// on this object.
class ButtonSound : public engine::Component {
  protected:
    void onStart() override;
};

}  // namespace game
