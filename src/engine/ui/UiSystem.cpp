/*
 * Lays out the canvases, turns pointer and Back key input into clicks and back actions, and draws
 * the graphics. beginFrame starts with scan, which syncs layout from the roots down and fills
 * hits_ and buttons_; the press, release and tint steps then work from those lists. They hold raw
 * pointers, so a click or Back press is followed by a new scan, and both are emptied before
 * beginFrame returns. draw and hitTest go through walk instead, computing frames afresh. Both
 * paths follow sortingOrder and then hierarchy, so the last match is the topmost.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/BackKeyTarget.h"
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
    // Set again on each scan, so a move of a root canvas does not last. The Transform sits at the
    // middle: a 1080 x 1920 canvas gets (540, 960).
    Transform& t = canvas.transform();
    t.setLocalPosition(canvas.size * 0.5f);
    t.setLocalRotation(0);
    t.setLocalScale({1, 1});
}

// Calls fn for each live component of type T on the object, without building a list: the UI walks
// every element a few times a frame.
template <class T, class Fn>
void forEachComponent(const GameObject& o, Fn&& fn) {
    for (const auto& c : o.components())
        if (T* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) fn(*t);
}

}  // namespace

UiSystem::UiSystem(Engine& engine, Input* input) : engine_(engine), input_(input) {
    for (Canvas* c : engine_.world().findObjectsOfType<Canvas>(true)) canvases_.emplace_back(c);
    // The listener holds a bare this. Once alive_ is gone with the system, the weak_ptr has
    // expired and the call returns before touching it.
    std::weak_ptr<char> alive = alive_;
    engine_.world().addAttachListener([this, alive](Component& c) {
        if (alive.expired()) return;
        if (auto* canvas = dynamic_cast<Canvas*>(&c)) canvasAttached(*canvas);
    });
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::of(Engine& engine) {
    return engine.system<UiSystem>();
}

FontCache& UiSystem::fonts() {
    if (!fonts_) fonts_ = std::make_unique<FontCache>();
    return *fonts_;
}

std::vector<Canvas*> UiSystem::drawOrder(const std::vector<Canvas*>& all) {
    std::vector<Canvas*> out;
    drawOrder(all, out);
    return out;
}

void UiSystem::drawOrder(const std::vector<Canvas*>& all, std::vector<Canvas*>& out) {
    out.clear();
    // Nested canvases are left out because walk and scanObject reach them through their root.
    for (Canvas* c : all)
        if (!c->isDestroyed() && c->isRootCanvas() && c->isVisible()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder keep their input order: A(1), B(0), C(0) becomes
    // B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> all;
    liveCanvases(false, all);
    return drawOrder(all);
}

void UiSystem::canvasAttached(Canvas& canvas) {
    // Nearly always the newest object; a canvas added to an older one goes in at its place.
    const std::uint64_t id = canvas.gameObject().id();
    // Searches from the back, stepping over refs whose canvas is gone. With ids 3, 7, 9 in the
    // list, an id of 5 passes 9 and 7 and lands after 3.
    auto at = canvases_.end();
    while (at != canvases_.begin()) {
        Canvas* before = (at - 1)->get();
        if (before && before->gameObject().id() <= id) break;
        --at;
    }
    canvases_.insert(at, Ref<Canvas>(&canvas));
}

void UiSystem::liveCanvases(bool includeInactive, std::vector<Canvas*>& out) const {
    // Drops the dead refs first, so the loop below can use get() without a null test.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    out.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        const GameObject& o = c->gameObject();
        if (c->isDestroyed() || o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) continue;
        out.push_back(c);
    }
}

template <class Fn>
void UiSystem::walk(const std::vector<Canvas*>& order, Fn&& fn) {
    auto visit = [&](auto& self, GameObject& o, const UiFrame& frame) -> void {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        // A disabled nested canvas hides its whole subtree, since the return also skips the
        // children.
        if (const Canvas* nested = o.getComponent<Canvas>(); nested && !nested->enabled()) return;
        fn(o, frame);
        for (GameObject* child : o.children()) self(self, *child, UiLayout::childFrame(frame, *child));
    };
    for (Canvas* canvas : order) {
        GameObject& root = canvas->gameObject();
        visit(visit, root, UiLayout::frameOf(root));
    }
}

void UiSystem::collectTargets(const std::vector<Canvas*>& order, std::vector<Hit>& out) {
    out.clear();
    walk(order, [&](GameObject& o, const UiFrame& frame) {
        // Active graphics decide alone: when none of them has raycastTarget set, a Button on the
        // same object does not make it a target. The button counts only where there is no active
        // graphic. scanObject applies the same rule.
        bool target = false, anyGraphic = false;
        forEachComponent<const Graphic>(o, [&](const Graphic& g) {
            if (!g.isActiveAndEnabled()) return;
            anyGraphic = true;
            target = target || g.raycastTarget;
        });
        if (!anyGraphic)
            forEachComponent<const Button>(
                o, [&](const Button& b) { target = target || b.isActiveAndEnabled(); });
        if (target) out.push_back({&o, frame});
    });
}

GameObject* UiSystem::topmost(const std::vector<Hit>& hits, Vec2 p) {
    // The hits are in draw order, so searching from the back finds the one drawn last.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->frame.containsCanvasPoint(p)) return it->object;
    return nullptr;
}

GameObject* UiSystem::hitTest(Vec2 p) const {
    std::vector<Hit> hits;
    collectTargets(canvasesInDrawOrder(), hits);
    return topmost(hits, p);
}

Button* UiSystem::handlerOf(GameObject* hit) const {
    // A disabled button is passed over and the climb goes on, but one that is not interactable is
    // still returned. beginFrame tests for that, so such a button keeps the tap from those above
    // it.
    for (GameObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

Button* UiSystem::buttonAt(Vec2 p) const {
    return handlerOf(hitTest(p));
}

BackKeyTarget* UiSystem::topmostBackKeyTarget() const {
    BackKeyTarget* top = nullptr;
    walk(canvasesInDrawOrder(), [&](GameObject& o, const UiFrame&) {
        forEachComponent<BackKeyTarget>(o, [&](BackKeyTarget& t) {
            // Overwritten on every match: walk goes in draw order, so the last one left is on top.
            if (t.isActiveAndEnabled()) top = &t;
        });
    });
    return top;
}

std::optional<Vec2> UiSystem::objectCentre(std::string_view name) const {
    GameObject* o = engine_.world().find(name);
    if (!o || !o->getComponentInParent<Canvas>()) return std::nullopt;
    const UiFrame f = UiLayout::frameOf(*o);
    return f.canvasPoint(f.rect.center());
}

// A null parentFrame marks a root, whose object must hold a live Canvas because it is dereferenced
// below. With record false the subtree is still laid out but leaves no hits or buttons behind.
void UiSystem::scanObject(GameObject& o, const UiFrame* parentFrame, bool record) {
    // One pass over the components: the UI visits every element each frame.
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    bool anyGraphic = false, graphicTarget = false, buttonTarget = false;
    const std::size_t firstButton = buttons_.size();
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        Component* p = c.get();
        if (auto* g = dynamic_cast<Graphic*>(p)) {
            if (g->isActiveAndEnabled()) {
                anyGraphic = true;
                graphicTarget = graphicTarget || g->raycastTarget;
            }
        } else if (auto* b = dynamic_cast<Button*>(p)) {
            buttons_.push_back(b);
            buttonTarget = buttonTarget || b->isActiveAndEnabled();
        } else if (auto* r = !rt ? dynamic_cast<RectTransform*>(p) : nullptr) {
            rt = r;
        } else if (auto* cv = !canvas ? dynamic_cast<Canvas*>(p) : nullptr) {
            canvas = cv;
        }
    }
    UiFrame frame;
    if (!parentFrame) {
        placeRootCanvas(*canvas);
        frame = UiLayout::rootFrame(canvas->size);
    } else {
        if (rt) rt->syncTransform(parentFrame->rect);
        frame = UiLayout::childFrame(*parentFrame, o, rt);
    }
    // Once false, it stays false for everything below through the recursion, while the layout goes
    // on.
    record =
        record && o.activeInHierarchy() && !o.isDestroyed() && !(parentFrame && canvas && !canvas->enabled());
    if (!record) buttons_.resize(firstButton);
    if (record && canvas && canvas->capturesInput && canvas->enabled()) {
        // Whatever was drawn before it lies under it: none of it takes a tap now.
        hits_.clear();
        captureShown_ = true;
    }
    // Comes after the clear above, so a capturing canvas's own object can still be hit.
    if (record && (anyGraphic ? graphicTarget : buttonTarget)) hits_.push_back({&o, frame});
    for (GameObject* child : o.children())
        if (!child->isDestroyed()) scanObject(*child, &frame, record);
}

void UiSystem::scan() {
    hits_.clear();
    buttons_.clear();
    captureShown_ = false;
    // Member scratch lists: scan() never nests (beginFrame calls it again only after a click).
    std::vector<Canvas*>& all = allScratch_;
    std::vector<Canvas*>& shown = shownScratch_;
    liveCanvases(true, all);
    drawOrder(all, shown);
    // Shown roots go in draw order, which gives hits_ the order topmost relies on.
    for (Canvas* c : shown) scanObject(c->gameObject(), nullptr, true);
    // Hidden pages too, so a page shown later starts from its laid-out positions.
    for (Canvas* c : all)
        if (!c->isDestroyed() && c->isRootCanvas() && std::find(shown.begin(), shown.end(), c) == shown.end())
            scanObject(c->gameObject(), nullptr, false);
}

void UiSystem::cancelPress() {
    if (Button* b = pressed_.get()) b->setPressed(false);
    pressed_.reset();
}

void UiSystem::beginFrame() {
    scan();
    // Kept aside because the scans after a click or Back press may change captureShown_.
    const bool capturedAtStart = captureShown_;
    if (input_) {
        if (input_->pointerWentDown()) {
            if (Button* old = pressed_.get()) old->setPressed(false);
            GameObject* hit = topmost(hits_, input_->pressPosition());
            pressOnUi_ = hit != nullptr;
            pressCaptured_ = capturedAtStart;
            Button* b = handlerOf(hit);
            // A button that is not interactable takes the tap without becoming pressed, so its
            // release clicks nothing.
            pressed_.reset(b && b->interactable() ? b : nullptr);
        }
        // Not an else: a tap that goes down and up within one frame runs through both blocks.
        if (input_->pointerReleased()) {
            Button* b = pressed_.get();
            // Emptied before click(), which may destroy the button; b is not used after that call.
            pressed_.reset();
            if (b) {
                b->setPressed(false);
                if (!input_->pointerCancelled() &&
                    handlerOf(topmost(hits_, input_->releasePosition())) == b) {
                    b->click();
                    // The click may have shown, hidden, made or destroyed things.
                    scan();
                }
            }
        }
        // Sliding off the button ends the pressed look but keeps pressed_, so sliding back
        // restores it and a release there still clicks.
        if (Button* b = pressed_.get())
            b->setPressed(input_->pointerHeld() && handlerOf(topmost(hits_, input_->pointerPosition())) == b);
        // Counts the release frame too, so a press that began on the UI still sets overUi_ as it
        // ends.
        pressing_ = input_->pointerHeld() || input_->pointerReleased();
        if (!pressing_) pressCaptured_ = false;
        // A press that began under a capturing canvas stays its own to the release, even when the
        // press closed that canvas (the close button of an overlay over the game).
        captured_ = capturedAtStart || captureShown_ || pressCaptured_;
        overUi_ = captured_ ||
                  (input_->pointerKnown() && topmost(hits_, input_->pointerPosition()) != nullptr) ||
                  (pressOnUi_ && pressing_);
        // After the pointer, as a tap would: the press may show, hide or destroy things. The route
        // finds the topmost taker itself, a capturing overlay's own included.
        if (input_->keyWentDown(Key::Back)) {
            backKey_.route(topmostBackKeyTarget(), commands_);
            scan();
        }
        if (captured_) input_->capture();
    } else {
        overUi_ = false;
        pressing_ = false;
        captured_ = captureShown_;
    }
    // Runs once the pressed states are settled, on the buttons of the latest scan.
    for (Button* b : buttons_) b->applyTint();
    hits_.clear();
    buttons_.clear();
}

void UiSystem::draw(RenderContext& render) {
    TextureCache* textures = textures_;
    if (!textures) {
        // SDL textures belong to the renderer that made them, so a different renderer needs a new
        // cache.
        if (!ownTextures_ || ownTexturesRenderer_ != render.renderer()) {
            ownTextures_ = std::make_unique<TextureCache>(render.renderer());
            ownTexturesRenderer_ = render.renderer();
        }
        textures = ownTextures_.get();
    }
    UiDrawContext context{render, *textures, fonts()};
    // Listed and laid out again rather than taken from beginFrame, so changes made since then are
    // drawn.
    liveCanvases(false, allScratch_);
    drawOrder(allScratch_, shownScratch_);
    walk(shownScratch_, [&](GameObject& o, const UiFrame& frame) {
        forEachComponent<Graphic>(o, [&](Graphic& g) {
            if (g.isActiveAndEnabled()) g.draw(context, frame);
        });
    });
}

void UiSystem::attachTo(RenderSystem& render, int overlayOrder) {
    // Shares the render system's textures, so draw need not build a cache of its own.
    setTextureCache(&render.textures());
    render.addOverlay([this](RenderContext& context) { draw(context); }, overlayOrder);
}

}  // namespace engine
