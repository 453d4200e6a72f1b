#pragma once
#include <nlohmann/json.hpp>

#include "orchestration/AdManagerSettings.h"

namespace game {

// Every orchestrator and mediation setting the remote documents fill, keyed by field name, lists
// as arrays, pictures as their cached file (null until arrived), plus whether the common document
// was read to its end. What pinfish-config prints.
nlohmann::ordered_json remoteSettingsJson(const AdManagerSettings& ad, const AllAdsHandlerSettings& mediation,
                                          bool isXmlDataLoaded);

// That object as indented text. Document values are never checked for UTF-8, so bytes that are
// not UTF-8 print as U+FFFD instead of stopping the print.
std::string remoteSettingsText(const nlohmann::ordered_json& settings);

}  // namespace game
