#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Opens the game maker's event address (EventURL followed by a reference) with the link opener.
class PhpEventHandler : public engine::Component {
  public:
    static inline PhpEventHandler* Instance = nullptr;
    std::string EventURL;

    void PassEvent(const std::string& Reference);

  protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace game
