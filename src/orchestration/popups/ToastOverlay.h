#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Graphic;
class Text;
}  // namespace engine

namespace game {

// The game's own toast: a short message in a dark box near the bottom of the screen that fades in,
// stays a moment and fades out, one message at a time in the order they came. It takes no taps.
// It registers with the phone bridge as its toast view, so the orchestrator's showToast forward, the "not
// ready" messages and the bridge's own notes (a copied share link) show here on a desktop.
// Time is the unscaled clock: a toast runs out while the game is paused.
class ToastOverlay : public engine::Component {
  public:
    static ToastOverlay* instance() { return instance_; }

    engine::Ref<engine::GameObject> Panel;  // faded as a whole, hidden while no toast is up
    engine::Ref<engine::Text> Message;
    float fadeInSeconds = 0.25f;
    float holdSeconds = 2.5f;
    float fadeOutSeconds = 0.5f;

    // Queues a message, shown without leading or trailing dashes and spaces. The one on screen
    // again restarts its stay; the last queued one again is not queued twice; an empty one is
    // ignored.
    void show(const std::string& message);
    static std::string displayed(const std::string& message);

    // The message on screen, empty when none.
    const std::string& current() const { return current_; }
    // 0 (gone) to 1 (fully shown).
    float opacity() const { return opacity_; }
    std::size_t waiting() const { return queue_.size(); }

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    static inline ToastOverlay* instance_ = nullptr;

    void next();
    void apply(float opacity);

    bool live_ = false;
    std::deque<std::string> queue_;
    std::string current_;
    double elapsed_ = 0;
    float opacity_ = 0;
    std::vector<std::pair<engine::Graphic*, engine::Color>> graphics_;  // with their own colours
};

}  // namespace game
