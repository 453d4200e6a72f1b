#include "services/Ads.h"

#include "platform/AdNetwork.h"

namespace game {

namespace {
platform::AdNetwork* currentPrimary = nullptr;
platform::AdNetwork* currentSecondary = nullptr;
}  // namespace

void Ads::setPrimary(platform::AdNetwork* network) {
    currentPrimary = network;
}
void Ads::setSecondary(platform::AdNetwork* network) {
    currentSecondary = network;
}

platform::AdNetwork* Ads::primary() {
    return currentPrimary;
}
platform::AdNetwork* Ads::secondary() {
    return currentSecondary;
}

void Ads::poll(double unscaledSeconds) {
    // A handler may clear a network (the app shutting down), so each is read just before its poll.
    if (currentPrimary) currentPrimary->poll(unscaledSeconds);
    if (currentSecondary) currentSecondary->poll(unscaledSeconds);
}

}  // namespace game
