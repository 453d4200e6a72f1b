#include "screens/UiHandler.h"

namespace game {

UiHandler::UiHandler() = default;
UiHandler::~UiHandler() = default;

}  // namespace game
