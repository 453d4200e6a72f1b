#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CommandBinding.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A tappable UI element. A click is a press and a release both on this button (the topmost UI under
// the pointer each time) while it is interactable; the UI system routes them. A click runs the bound
// commands in order (looked up by name in the UI system's CommandRegistry), then the code listeners
// in the order they were added: what the content file binds runs before what code adds at run time.
//
// The target graphic (the button's own image or text unless set) shows the state as a tint:
// normal, pressed while the press is on the button, disabled while not interactable.
class Button : public Component {
  public:
    using ListenerId = std::uint64_t;

    std::vector<CommandBinding> commands;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void removeAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    void bind(CommandBinding binding) { commands.push_back(std::move(binding)); }
    void bind(std::string_view text) { commands.push_back(CommandBinding::parse(text)); }

    // A tap: runs the click when the button is active, enabled and interactable. True if it ran.
    bool click();
    // Runs the bound commands and listeners whatever the state (a click made by code, not by a tap).
    void invokeClick();

    // The graphic the tint goes to; by default the first image or text on this object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic) { target_.reset(graphic); }

    // Set by the UI system while a press started on this button.
    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    // Applies the tint of the current state to the target graphic.
    void applyTint();

    std::uint64_t clickCount() const { return clicks_; }

  protected:
    void onDisable() override;

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
    std::uint64_t clicks_ = 0;
};

}  // namespace engine
