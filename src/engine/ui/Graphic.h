#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// Something a canvas draws in its object's rect: an image or a text. Its colour is what tweens and
// game code set; the tint is a second factor owned by a button (pressed and disabled looks), so the
// two never overwrite each other.
class Graphic : public Component, public Colorable {
  public:
    // Taps on it reach the buttons above it in the hierarchy and stop at it (also when transparent).
    bool raycastTarget = true;

    Color color() const override { return color_; }
    void setColor(Color c) override { color_ = c; }
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // Colour times tint: what reaches the screen.
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    // Draws into the frame (the object's rect and its map to canvas pixels).
    virtual void draw(UiDrawContext& context, const UiFrame& frame) = 0;

  private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
};

}  // namespace engine
