#pragma once
#include <bitset>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace engine {

class Clock;
class Display;
class InputScript;
class InputScriptPlayer;

// The primary pointer (left mouse button or the first finger) and the game's keys, sampled once per
// frame.
//
// Events (from SDL, scripts or the inject calls) queue up and take effect at the next beginFrame,
// so what a frame sees does not depend on when in the frame an event arrived. A frame takes at most
// one press and one release: a quick tap (down and up before the next frame) shows as wentDown and
// released in the same frame; a second press in that frame waits for the next one. Positions are
// canvas pixels (origin top-left, y down).
class Input : public Subsystem {
  public:
    // The clock plays scripts (unscaled time); the display says where SDL's pointer events lie on
    // the canvas. Without a display, event coordinates are taken as canvas pixels already.
    explicit Input(const Clock* clock = nullptr, const Display* display = nullptr);
    ~Input() override;

    void setDisplay(const Display* display) { display_ = display; }

    // Fed by the app loop with every SDL event; the ones that are not input are ignored. Losing
    // the window's focus or going to the background releases whatever is held.
    void handleEvent(const SDL_Event& event);

    // Test and script injection; take effect at the next beginFrame like real events.
    void injectPointerDown(Vec2 canvasPos);
    void injectPointerMove(Vec2 canvasPos);
    void injectPointerUp(Vec2 canvasPos);
    void injectKeyDown(Key key);
    void injectKeyUp(Key key);

    // Plays a script from now on. `locate` turns a `tapobj` name into a canvas position (null or
    // not found: the action is skipped with an error line naming the script line).
    using ObjectLocator = std::function<std::optional<Vec2>(std::string_view name)>;
    void playScript(InputScript script, ObjectLocator locate = {});
    // True when no script is playing or the playing one has done everything.
    bool scriptFinished() const;

    void beginFrame() override;

    // While input is captured (below) the pointer reads as neither pressed, held nor released.
    bool pointerWentDown() const { return wentDown_ && !captured_; }
    bool pointerHeld() const { return held_ && !captured_; }
    bool pointerReleased() const { return released_ && !captured_; }
    // The release was not the player's: the window or app was left mid-press. Nothing should
    // treat it as a tap.
    bool pointerCancelled() const { return cancelled_ && !captured_; }
    // Where the pointer is now (the last known place; a mouse reports it without a press).
    Vec2 pointerPosition() const { return position_; }
    // Where this frame's (or the latest) press began and where the latest release happened.
    Vec2 pressPosition() const { return pressPosition_; }
    Vec2 releasePosition() const { return releasePosition_; }
    bool pointerKnown() const { return known_; }

    bool keyWentDown(Key key) const { return keyDown_[index(key)] && !captured_; }
    bool keyHeld(Key key) const { return keyHeld_[index(key)] && !captured_; }
    bool keyReleased(Key key) const { return keyUp_[index(key)] && !captured_; }

    // Capture: for the rest of this frame the pointer and the keys belong to whatever took them
    // (the UI system, for a canvas that owns the screen), and read as idle to everything else that
    // asks. The capturer reads them before it captures; beginFrame ends a capture, so it is
    // renewed each frame while it lasts. Positions still report where the pointer is.
    void capture() { captured_ = true; }
    bool captured() const { return captured_; }

    // Events waiting for a later frame.
    std::size_t queuedEvents() const { return queue_.size(); }

  private:
    struct Event {
        enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp } type;
        Vec2 position;
        Key key = Key::Back;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    Vec2 mouseToCanvas(int x, int y) const;
    Vec2 fingerToCanvas(float x, float y) const;
    // False when the event must wait for the next frame.
    bool apply(const Event& e);
    void releaseAll();

    const Clock* clock_;
    const Display* display_;
    std::deque<Event> queue_;
    std::unique_ptr<InputScriptPlayer> player_;
    bool wentDown_ = false, held_ = false, released_ = false, cancelled_ = false, known_ = false;
    bool captured_ = false;
    Vec2 position_, pressPosition_, releasePosition_;
    long long finger_ = -1;  // the finger that is the primary pointer, while it is down
    std::bitset<kKeyCount> keyDown_, keyHeld_, keyUp_;
};

}  // namespace engine
