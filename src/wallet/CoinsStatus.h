#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/MulticastEvent.h"

namespace engine {
class Text;
}

namespace game {

// A coin label: shows "+" and the wallet total, and rewrites it inside every AddCoins or
// DeductCoins, before they return. It listens only while active: disabling, deactivating or
// destroying it unsubscribes, so a label that is gone never hears a change.
class CoinsStatus : public engine::Component {
  public:
    // The event is static: a label torn down without its onDestroy still leaves it.
    ~CoinsStatus() override;

    // The label written into; unset, the first text on this object or below it is taken once.
    engine::Ref<engine::Text> txt;

    // The listener: rewrites the label from GetCoins(). A label whose text is gone is skipped.
    void updateCoins();
    // Stops listening (also run on disable and destroy).
    void Disable();

    bool listening() const { return subscription_.has_value(); }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    std::optional<MulticastEvent<>::Handle> subscription_;
    bool searchedForText_ = false;
};

}  // namespace game
