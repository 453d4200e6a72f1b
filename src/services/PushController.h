#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The reminders page: lists what the notification service has scheduled (soonest first, each
// with its due time and text), again every `refreshSeconds` of unscaled time, and goes back to
// `backScene` with the command "PushController.Back".
class PushController : public engine::Component {
  public:
    engine::Ref<engine::Text> list;
    engine::Ref<engine::Text> summary;
    std::string backScene = "Menu";
    float refreshSeconds = 1.0f;

    // Fills the texts from the service now.
    void refresh();

    // "2026-12-23 04:45 UTC".
    static std::string dueText(std::int64_t unixSeconds);

  protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate(float dt) override;

  private:
    double sinceRefresh_ = 0;
};

}  // namespace game
