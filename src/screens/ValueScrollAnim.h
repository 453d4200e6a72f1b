#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A text that counts up to a value: ShowValue(n) writes 0 .. n into the text of its object over
// duration seconds after delay seconds, a whole number each frame, n last. Content calls it with
// the button command "ValueScrollAnim.ShowValue(n)" (on the binding's target, else the button).
class ValueScrollAnim : public engine::Component {
  public:
    static constexpr const char* kCommand = "ValueScrollAnim.ShowValue";

    float duration = 2;
    float delay = 1;
    // The text of the same object, taken by ShowValue.
    engine::Ref<engine::Text> txt;

    // Stops any count running on this object and starts a new one.
    void ShowValue(int scoreGot);

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    // The command belongs to the latest counting text; when that one goes, another living one of
    // the same engine takes it over, so the binding keeps working while any is left.
    void registerCommand();
};

}  // namespace game
