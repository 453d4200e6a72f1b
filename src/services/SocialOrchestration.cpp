/*
 * Holds the registered orchestrator as a plain pointer without owning it; a later registration
 * replaces the earlier one, whose clearInstance() then changes nothing.
 */
#include "services/SocialOrchestration.h"

namespace game {

namespace {
SocialOrchestration* current = nullptr;
}

SocialOrchestration* SocialOrchestration::instance() {
    return current;
}

void SocialOrchestration::setInstance(SocialOrchestration* orchestrator) {
    current = orchestrator;
}

void SocialOrchestration::clearInstance(const SocialOrchestration* orchestrator) {
    if (current == orchestrator) current = nullptr;
}

}  // namespace game
