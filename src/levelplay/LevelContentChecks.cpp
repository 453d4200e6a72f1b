/*
 * Stops at the first problem that would keep a loaded level from being played and describes it as
 * a content error. A single pass over the world's objects tests each for missing pin references
 * and notes whether a WaterTrigger turned up, so a pin problem is reported ahead of a missing
 * goal.
 */
#include "levelplay/LevelContentChecks.h"

#include "engine/content/MapShape.h"
#include "engine/core/World.h"
#include "levelplay/PinPuller.h"
#include "levelplay/PinPullerType2.h"
#include "levelplay/WaterTrigger.h"

namespace game {

namespace {

// An object without a MapShape is reported with id 0.
engine::ContentError at(const engine::GameObject& o, std::string field, std::string message) {
    const auto* shape = o.getComponent<engine::MapShape>();
    return {"", o.name(), shape ? shape->tiledId : 0, std::move(field), std::move(message)};
}

std::optional<engine::ContentError> pinProblem(const engine::GameObject& o) {
    if (const auto* pin = o.getComponent<PinPuller>()) {
        if (pin->_pinType == PinPuller::puller && !pin->targetPoint)
            return at(o, "targetPoint", "a pulled pin needs the point it is pulled to");
        if (pin->_pinType == PinPuller::dragger) {
            if (!pin->dragOrig) return at(o, "dragOrig", "a dragged pin needs the start of its track");
            if (!pin->dragEnd) return at(o, "dragEnd", "a dragged pin needs the end of its track");
        }
    }
    // Tested after the puller and not instead of it, so an object with both components must
    // satisfy both.
    if (const auto* lever = o.getComponent<PinPullerType2>(); lever && !lever->targetPoint)
        return at(o, "targetPoint", "a lever pin needs the point it turns toward");
    return std::nullopt;
}

}  // namespace

std::optional<engine::ContentError> levelContentProblem(engine::World& world) {
    const engine::GameObject* root = nullptr;
    bool goal = false;
    for (engine::GameObject* o : world.objects()) {
        // The first object without a parent lends its name to the missing-goal error, which
        // belongs to no single object.
        if (!o->parent() && !root) root = o;
        if (o->getComponent<WaterTrigger>()) goal = true;
        if (auto problem = pinProblem(*o)) return problem;
    }
    if (!goal)
        return engine::ContentError{"", root ? root->name() : "", 0, "class",
                                    "the level has no goal: no object of class WaterTrigger"};
    return std::nullopt;
}

}  // namespace game
