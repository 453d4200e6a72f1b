#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
namespace {

// Drives a root canvas's Transform so that UI "world" positions are canvas pixels, origin
// bottom-left, y up.
void placeRootCanvas(Canvas& canvas) {
    Transform& t = canvas.transform();
    t.setLocalPosition(canvas.size * 0.5f);
    t.setLocalRotation(0);
    t.setLocalScale({1, 1});
}

void syncSubtree(GameObject& object, const UiFrame& frame) {
    for (GameObject* child : object.children()) {
        if (child->isDestroyed()) continue;
        if (RectTransform* rt = child->getComponent<RectTransform>()) rt->syncTransform(frame.rect);
        syncSubtree(*child, UiLayout::childFrame(frame, *child));
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine, Input* input) : engine_(engine), input_(input) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::of(Engine& engine) {
    return engine.system<UiSystem>();
}

FontCache& UiSystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontCache>();
    return *fonts_;
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (Canvas* c : engine_.world().findObjectsOfType<Canvas>())
        if (c->isRootCanvas() && c->isVisible()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

template <class Fn>
void UiSystem::walk(Fn&& fn) const {
    auto visit = [&](auto& self, GameObject& o, const UiFrame& frame) -> void {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        if (const Canvas* nested = o.getComponent<Canvas>(); nested && !nested->enabled()) return;
        fn(o, frame);
        for (GameObject* child : o.children()) self(self, *child, UiLayout::childFrame(frame, *child));
    };
    for (Canvas* canvas : canvasesInDrawOrder()) {
        GameObject& root = canvas->gameObject();
        visit(visit, root, UiLayout::frameOf(root));
    }
}

void UiSystem::collectTargets(std::vector<Hit>& out) const {
    out.clear();
    walk([&](GameObject& o, const UiFrame& frame) {
        bool target = false, anyGraphic = false;
        for (const Graphic* g : o.getComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            anyGraphic = true;
            target = target || g->raycastTarget;
        }
        if (!anyGraphic)
            for (const Button* b : o.getComponents<Button>()) target = target || b->isActiveAndEnabled();
        if (target) out.push_back({&o, frame});
    });
}

GameObject* UiSystem::hitTest(Vec2 p) const {
    collectTargets(hits_);
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->frame.containsCanvasPoint(p)) return it->object;
    return nullptr;
}

Button* UiSystem::handlerOf(GameObject* hit) const {
    for (GameObject* o = hit; o; o = o->parent())
        for (Button* b : o->getComponents<Button>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

Button* UiSystem::buttonAt(Vec2 p) const {
    return handlerOf(hitTest(p));
}

std::optional<Vec2> UiSystem::objectCentre(std::string_view name) const {
    GameObject* o = engine_.world().find(name);
    if (!o || !o->getComponentInParent<Canvas>()) return std::nullopt;
    const UiFrame f = UiLayout::frameOf(*o);
    return f.canvasPoint(f.rect.center());
}

void UiSystem::syncLayout() {
    // Hidden pages too, so a page shown later starts from its laid-out positions.
    for (Canvas* canvas : engine_.world().findObjectsOfType<Canvas>(true)) {
        if (canvas->isDestroyed() || !canvas->isRootCanvas()) continue;
        placeRootCanvas(*canvas);
        syncSubtree(canvas->gameObject(), UiLayout::rootFrame(canvas->size));
    }
}

void UiSystem::beginFrame() {
    syncLayout();
    if (input_) {
        if (input_->pointerWentDown()) {
            if (Button* old = pressed_.get()) old->setPressed(false);
            GameObject* hit = hitTest(input_->pressPosition());
            pressOnUi_ = hit != nullptr;
            Button* b = handlerOf(hit);
            pressed_.reset(b && b->interactable() ? b : nullptr);
        }
        if (input_->pointerReleased()) {
            Button* b = pressed_.get();
            pressed_.reset();
            if (b) {
                b->setPressed(false);
                if (!input_->pointerCancelled() && handlerOf(hitTest(input_->releasePosition())) == b)
                    b->click();
            }
        }
        if (Button* b = pressed_.get())
            b->setPressed(input_->pointerHeld() && handlerOf(hitTest(input_->pointerPosition())) == b);
        const bool pressing = input_->pointerHeld() || input_->pointerReleased();
        overUi_ = (input_->pointerKnown() && hitTest(input_->pointerPosition()) != nullptr) ||
                  (pressOnUi_ && pressing);
    } else {
        overUi_ = false;
    }
    walk([](GameObject& o, const UiFrame&) {
        for (Button* b : o.getComponents<Button>()) b->applyTint();
    });
}

void UiSystem::draw(RenderContext& render) {
    TextureCache* textures = textures_;
    if (!textures) {
        if (!ownTextures_ || ownTexturesRenderer_ != render.renderer()) {
            ownTextures_ = std::make_unique<TextureCache>(render.renderer());
            ownTexturesRenderer_ = render.renderer();
        }
        textures = ownTextures_.get();
    }
    UiDrawContext context{render, *textures, fonts()};
    walk([&](GameObject& o, const UiFrame& frame) {
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->isActiveAndEnabled()) g->draw(context, frame);
    });
}

void UiSystem::attachTo(RenderSystem& render, int overlayOrder) {
    setTextureCache(&render.textures());
    render.addOverlay([this](RenderContext& context) { draw(context); }, overlayOrder);
}

}  // namespace engine
