#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Opens the game maker's event address (EventURL followed by a reference) with the link opener.
class PhpEventHandler : public engine::Component {
  public:
    static PhpEventHandler* instance() { return instance_; }
    std::string EventURL;

    void PassEvent(const std::string& Reference);

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline PhpEventHandler* instance_ = nullptr;
};

}  // namespace game
