#pragma once
#include <nlohmann/json.hpp>

#include "orchestration/AdManagerSettings.h"

namespace game {

// Every orchestrator and mediation setting the remote documents fill, keyed by field name, lists
// as arrays, pictures as their cached file (null until arrived), plus whether the common document
// was read to its end. What pinfish-config prints.
nlohmann::ordered_json remoteSettingsJson(const AdManagerSettings& ad, const AllAdsHandlerSettings& mediation,
                                          bool isXmlDataLoaded);

}  // namespace game
