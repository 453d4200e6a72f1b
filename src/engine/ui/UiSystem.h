#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vec2.h"
#include "engine/ui/BackKeyRoute.h"
#include "engine/ui/CommandRegistry.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class FontCache;
class GameObject;
class Graphic;
class Input;
class RenderContext;
class RenderSystem;
class TextureCache;

// Runs the canvases: routes the pointer to buttons, keeps rect layouts written into the Transforms,
// draws every visible canvas after the world, and holds the command names buttons bind to.
//
// Add it after Input (its beginFrame reads the input sampled in the same frame). Taps go to the
// topmost UI under the pointer: canvases by sortingOrder (highest first), inside a canvas in reverse
// drawing order. The hit is the topmost image or text that is a raycast target (or a button without
// a graphic); the button that handles it is the first active, enabled button on that object or above
// it. Anything hit blocks what is under it, even a transparent image or a button that is not
// interactable.
//
// It is also the one reader of the back key: each press goes to exactly one taker, chosen by
// backKey() (handlers above the UI, else the topmost shown BackKeyTarget, else handlers below).
class UiSystem : public Subsystem {
  public:
    explicit UiSystem(Engine& engine, Input* input = nullptr);
    ~UiSystem() override;

    // The UI system of that engine, or null.
    static UiSystem* of(Engine& engine);

    void setInput(Input* input) { input_ = input; }
    CommandRegistry& commands() { return commands_; }
    const CommandRegistry& commands() const { return commands_; }
    BackKeyRoute& backKey() { return backKey_; }
    // The shown BackKeyTarget a back press would go to now, or null.
    BackKeyTarget* topmostBackKeyTarget() const;

    // Sprites come from this cache (typically the render system's); without one the UI system keeps
    // its own for the renderer it is drawing with.
    void setTextureCache(TextureCache* cache) { textures_ = cache; }
    FontCache& fonts();

    // Pointer routing and layout, once per frame before the components run.
    void beginFrame() override;

    // True while the pointer is over any UI that takes taps, and for the whole of a press that began
    // on UI (so a drag started on a button never reaches the world). Game code checks it before
    // reacting to the pointer.
    bool pointerOverUi() const { return overUi_; }
    // True from the frame a press lands on UI to the frame it is released.
    bool pressBeganOnUi() const { return pressOnUi_ && pressing_; }
    // The press under way clicks nothing when released: a scroll that took the drag.
    void cancelPress();
    // A canvas that captures input is shown (or the press that began under one goes on): this
    // frame's pointer and keys belong to it, and the Input reads as idle to everything else.
    bool inputCaptured() const { return captured_; }
    // The object whose graphic (or graphic-less button) is topmost at a canvas pixel.
    GameObject* hitTest(Vec2 canvasPx) const;
    // The button a tap at that pixel would go to (interactable or not), or null.
    Button* buttonAt(Vec2 canvasPx) const;
    // Canvas-pixel centre of the named active UI object's rect (for scripted taps).
    std::optional<Vec2> objectCentre(std::string_view name) const;

    // Every visible canvas, in drawing order.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    // Draws every visible canvas, lowest sortingOrder first.
    void draw(RenderContext& context);
    // Draws the UI as the render system's overlay (after the world) with its sprite cache. Both
    // systems belong to the same engine and go together.
    void attachTo(RenderSystem& render, int overlayOrder = 100);

  private:
    struct Hit {
        GameObject* object;
        UiFrame frame;
    };
    // Root canvases among `all` that are visible, sorted for drawing.
    static std::vector<Canvas*> drawOrder(const std::vector<Canvas*>& all);
    static void drawOrder(const std::vector<Canvas*>& all, std::vector<Canvas*>& out);
    template <class Fn>
    static void walk(const std::vector<Canvas*>& order, Fn&& fn);
    static void collectTargets(const std::vector<Canvas*>& order, std::vector<Hit>& out);
    static GameObject* topmost(const std::vector<Hit>& hits, Vec2 canvasPx);
    Button* handlerOf(GameObject* hit) const;
    // Writes every root canvas's layout into the Transforms (hidden parts too) and lists this
    // frame's tap targets and buttons of the visible canvases, in drawing order.
    void scan();
    void scanObject(GameObject& object, const UiFrame* parentFrame, bool record);
    // Every live canvas of the world (inactive ones too), in the order a search of the world finds
    // them: by object creation, then component order. Kept as canvases are attached, so the frame
    // never searches the world's objects (it holds every particle too).
    void liveCanvases(bool includeInactive, std::vector<Canvas*>& out) const;
    void canvasAttached(Canvas& canvas);

    Engine& engine_;
    Input* input_;
    CommandRegistry commands_;
    BackKeyRoute backKey_;
    TextureCache* textures_ = nullptr;
    std::unique_ptr<TextureCache> ownTextures_;
    void* ownTexturesRenderer_ = nullptr;
    std::unique_ptr<FontCache> fonts_;
    Ref<Button> pressed_;
    bool pressOnUi_ = false;
    bool pressing_ = false;
    bool overUi_ = false;
    // A visible canvas captures input (set by scan); the current press began while one did.
    bool captureShown_ = false;
    bool pressCaptured_ = false;
    bool captured_ = false;
    // Filled by scan() during beginFrame.
    std::vector<Hit> hits_;
    std::vector<Button*> buttons_;
    // Sorted by object creation; destroyed ones are dropped when next listed.
    mutable std::vector<Ref<Canvas>> canvases_;
    // Reused each frame, so listing the canvases does not allocate.
    std::vector<Canvas*> allScratch_, shownScratch_;
    // The world's attach listener outlives this system; it checks this token first.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace engine
