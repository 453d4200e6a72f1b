#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Camera;
class Display;
class PhysicsWorld;
class GameObject;
class RenderContext;
class Renderer;
class TextureCache;
class World;

// Draws the world each frame: for every active camera (in depth order) the active renderers its
// culling mask lets through, sorted by (sorting layer, sorting order, creation); then the overlays
// (the UI) over everything. The app calls render() after the engine frame, then takes any
// screenshot, then presents.
class RenderSystem : public Subsystem {
  public:
    RenderSystem(World& world, Display& display);
    ~RenderSystem() override;

    Display& display() const { return display_; }
    RenderContext& context() { return *context_; }
    TextureCache& textures() { return *textures_; }

    using Overlay = std::function<void(RenderContext&)>;
    // Drawn after the world, in increasing order (equal orders as added). Returns an id for removal.
    int addOverlay(Overlay overlay, int order = 0);
    void removeOverlay(int id);

    // Shown where no camera is active.
    void setClearColor(float r, float g, float b) { clear_[0] = r, clear_[1] = g, clear_[2] = b; }

    // Hands the physics world (when there is one) the draw order for its point queries.
    void beginFrame() override;

    void render();
    // One camera's part of the frame (no overlays).
    void renderCamera(Camera& camera, bool clear);

    // How many renderers the last render() drew.
    int drawnLastFrame() const { return drawn_; }

  private:
    World& world_;
    Display& display_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<TextureCache> textures_;
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    std::vector<Renderer*> queue_;
    std::vector<Camera*> cameras_;
    PhysicsWorld* physics_ = nullptr;
    float clear_[3] = {0, 0, 0};
    int drawn_ = 0;
};

// Where an object sits in the draw order: the sort key of its renderer (or, failing that, of the
// first renderer below it); higher draws later, on top. Objects that draw nothing give the lowest
// value. The physics world's point queries list colliders top-first by it.
long drawOrderOf(const GameObject& object);

}  // namespace engine
