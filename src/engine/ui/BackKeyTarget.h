#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CommandBinding.h"

namespace engine {

class Button;
class CommandRegistry;

// What the back key does while this UI object is shown. The UI system gives each press to the
// topmost shown target (canvases by sortingOrder, inside a canvas the later in drawing order), so
// put one on every page, popup or overlay that has a way back:
//   - `button` (this object's own Button when unset) is pressed as a tap would, when it is shown,
//     takes taps and has a size on screen (a button still growing in from nothing does not);
//   - otherwise `commands` run, when there are any;
//   - otherwise the press stops here and nothing under this object hears it: an ad whose close
//     button is not up yet, a page whose way back comes later.
class BackKeyTarget : public Component {
  public:
    Ref<Button> button;
    std::vector<CommandBinding> commands;

    enum class Outcome { Pressed, Ran, Held };
    Outcome takePress(const CommandRegistry& registry);

    // The button the press would go to: `button`, else this object's own; null when none.
    Button* buttonToPress() const;
};

}  // namespace engine
