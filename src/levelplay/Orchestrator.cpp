/*
 * Keeps the single pointer through which the scene reaches its orchestrator; it is not owned here
 * and starts as null.
 */
#include "levelplay/Orchestrator.h"

namespace game {
namespace {
Orchestrator* g_instance = nullptr;
}

Orchestrator* Orchestrator::instance() {
    return g_instance;
}

void Orchestrator::setInstance(Orchestrator* orchestrator) {
    g_instance = orchestrator;
}

void Orchestrator::clearInstance(const Orchestrator* orchestrator) {
    if (g_instance == orchestrator) g_instance = nullptr;
}

}  // namespace game
