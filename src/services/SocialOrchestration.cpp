/*
 * Keeps the registered orchestrator as a plain pointer, without owning it.
 */
#include "services/SocialOrchestration.h"

namespace game {

void SocialOrchestration::setInstance(SocialOrchestration* orchestrator) {
    instance_ = orchestrator;
}

void SocialOrchestration::clearInstance(const SocialOrchestration* orchestrator) {
    // If B has replaced A, clearing A keeps B.
    if (instance_ == orchestrator) instance_ = nullptr;
}

}  // namespace game
