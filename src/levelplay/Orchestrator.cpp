/*
 * Swaps the shared orchestrator pointer, which is not owned: nothing here deletes it.
 */
#include "levelplay/Orchestrator.h"

namespace game {

void Orchestrator::setInstance(Orchestrator* orchestrator) {
    instance_ = orchestrator;
}

void Orchestrator::clearInstance(const Orchestrator* orchestrator) {
    if (instance_ == orchestrator) instance_ = nullptr;
}

}  // namespace game
