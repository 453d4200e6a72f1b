/*
 * Keeps one process-wide list of live drops for the liquid renderers to walk. Each drop remembers
 * its own slot, so leaving the list takes constant time.
 */
#include "engine/render/LiquidParticle.h"

namespace engine {
namespace {

std::vector<LiquidParticle*>& registry() {
    // Never destroyed: components in objects that outlive static destruction still unregister.
    static auto* all = new std::vector<LiquidParticle*>();
    return *all;
}

}  // namespace

LiquidParticle::LiquidParticle() : index_(registry().size()) {
    registry().push_back(this);
}

LiquidParticle::LiquidParticle(std::string k, float r) : LiquidParticle() {
    kind = std::move(k);
    radius = r;
}

LiquidParticle::~LiquidParticle() {
    // The last drop moves into the freed slot and learns its new index; when this drop is itself
    // last, only the pop matters.
    auto& all = registry();
    LiquidParticle* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

const std::vector<LiquidParticle*>& LiquidParticle::all() {
    return registry();
}

}  // namespace engine
