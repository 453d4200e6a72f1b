#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

RenderSystem::RenderSystem(World& world, Display& display)
    : world_(world),
      display_(display),
      context_(
          std::make_unique<RenderContext>(display.renderer(), display.canvasWidth(), display.canvasHeight())),
      textures_(std::make_unique<TextureCache>(display.renderer())) {
    beginFrame();
}

RenderSystem::~RenderSystem() = default;

int RenderSystem::addOverlay(Overlay overlay, int order) {
    int id = nextOverlayId_++;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, {id, order, std::move(overlay)});
    return id;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void RenderSystem::beginFrame() {
    // Physics may be added after rendering, or replaced; look each frame (a handful of systems).
    PhysicsWorld* physics = world_.engine().system<PhysicsWorld>();
    if (physics == physics_) return;
    physics_ = physics;
    if (physics_)
        physics_->setDrawOrderProvider([](const Collider& c) { return drawOrderOf(c.gameObject()); });
}

void RenderSystem::render() {
    drawn_ = 0;
    if (!display_.renderer()) return;
    // From the cameras' own list rather than a search of every object (particles included): the
    // cameras on active objects of this world, ties in depth in the order their objects were made.
    cameras_.clear();
    for (Camera* c : Camera::all()) {
        const GameObject& o = c->gameObject();
        if (&c->world() == &world_ && o.activeInHierarchy() && !o.isDestroyed() && !c->isDestroyed())
            cameras_.push_back(c);
    }
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->gameObject().id() < b->gameObject().id();
    });
    if (cameras_.empty()) {
        context_->clear({clear_[0], clear_[1], clear_[2], 1});
    }
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        renderCamera(*cameras_[i], i == 0 || cameras_[i]->clearBackground);
    context_->setClip(nullptr);
    // Overlays may add or remove overlays while drawing; walk a stable snapshot of the ids.
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        Overlay draw = overlays_[i].draw;
        if (draw) draw(*context_);
    }
    textures_->endFrame();
}

void RenderSystem::renderCamera(Camera& camera, bool clear) {
    camera.setDisplay(&display_);
    context_->setClip(nullptr);
    if (clear) context_->clearBeforeNextDraw(camera.backgroundColor);
    queue_.clear();
    for (Renderer* r : Renderer::all()) {
        if (!r->isActiveAndEnabled() || &r->world() != &world_) continue;
        int layer = r->gameObject().layer();
        if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) continue;
        queue_.push_back(r);
    }
    std::sort(queue_.begin(), queue_.end(), [](const Renderer* a, const Renderer* b) {
        long long ka = a->sortKey(), kb = b->sortKey();
        return ka != kb ? ka < kb : a->serial() < b->serial();
    });
    DrawContext draw{*context_, camera, textures_.get()};
    for (Renderer* r : queue_) {
        r->draw(draw);
        ++drawn_;
    }
    context_->flushClear();  // nothing drawn over it, or only what drew past the context
}

long drawOrderOf(const GameObject& object) {
    const Renderer* r = object.getComponent<Renderer>();
    if (!r) r = object.getComponentInChildren<Renderer>();
    if (!r) return std::numeric_limits<long>::min();
    return static_cast<long>(r->sortKey());
}

}  // namespace engine
