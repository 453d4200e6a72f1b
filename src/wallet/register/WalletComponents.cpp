/*
 * Lets content place the wallet and the coin label by name, and set the label's txt.
 */
#include "wallet/register/WalletComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "wallet/CoinsStatus.h"
#include "wallet/StoreManager.h"

namespace game {

void registerWalletComponents(engine::ComponentRegistry& registry) {
    using engine::field;
    registry.add<StoreManager>("StoreManager");
    registry.add<CoinsStatus>("CoinsStatus", field("txt", &CoinsStatus::txt));
}

}  // namespace game
