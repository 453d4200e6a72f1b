/*
 * Keeps three process-wide pointers to platform services for the game's handlers to look up. The
 * setters only store a pointer, so its owner must keep the object alive while it is set, and can
 * pass null to withdraw it.
 */
#include "services/ServicePlatforms.h"

namespace game {

namespace {
platform::GameServices* services = nullptr;
platform::LocalNotifications* reminders = nullptr;
platform::PhoneBridge* phone = nullptr;
}  // namespace

void ServicePlatforms::setGameServices(platform::GameServices* s) {
    services = s;
}

void ServicePlatforms::setNotifications(platform::LocalNotifications* n) {
    reminders = n;
}

void ServicePlatforms::setBridge(platform::PhoneBridge* b) {
    phone = b;
}

platform::GameServices* ServicePlatforms::gameServices() {
    return services;
}

platform::LocalNotifications* ServicePlatforms::notifications() {
    return reminders;
}

platform::PhoneBridge* ServicePlatforms::bridge() {
    return phone;
}

}  // namespace game
