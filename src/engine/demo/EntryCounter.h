#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;

// Sandbox: counts every collider that enters its trigger and shows the count on an optional text.
class EntryCounter : public Component {
  public:
    Ref<Text> label;
    int count() const { return count_; }

    void onTriggerEnter(Collider& other) override;

  private:
    int count_ = 0;
};

}  // namespace engine
