#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks its object to survive scene loads. Only a root object can be kept (its children follow
// it); on a child it logs an error and changes nothing.
class KeepAcrossScenes : public engine::Component {
  protected:
    void onCreate() override;
};

}  // namespace game
