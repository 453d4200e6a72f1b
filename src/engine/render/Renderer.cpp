#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::vector<Renderer*>& registry() {
    // Never destroyed: components in objects that outlive static destruction still unregister.
    static auto* all = new std::vector<Renderer*>();
    return *all;
}
std::uint64_t g_nextSerial = 1;

}  // namespace

Renderer::Renderer() : serial_(g_nextSerial++), index_(registry().size()) {
    registry().push_back(this);
}

Renderer::~Renderer() {
    // Swap-remove keeps removal cheap when hundreds of particles go at once.
    auto& all = registry();
    Renderer* last = all.back();
    all[index_] = last;
    last->index_ = index_;
    all.pop_back();
}

long long Renderer::sortKey() const {
    return (static_cast<long long>(sortingLayer) << 32) + static_cast<long long>(sortingOrder);
}

const std::vector<Renderer*>& Renderer::all() {
    return registry();
}

}  // namespace engine
