/*
 * Turns SDL events, injected calls and script actions into one pointer and a set of key states
 * that stay fixed for a frame. Every source only appends to queue_; beginFrame alone drains it,
 * through apply, which updates the state or refuses an event that has to wait. The pressed,
 * released and cancelled flags last one frame, while the held flags and positions carry over until
 * a later event changes them.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/core/Clock.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/render/Display.h"

namespace engine {
namespace {

// Several physical keys share one Key, so Return and Space both drive Confirm, and held state is
// kept per Key rather than per physical key.
std::optional<Key> keyFromSdl(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return Key::Confirm;
        default:
            return std::nullopt;
    }
}

}  // namespace

Input::Input(const Clock* clock, const Display* display) : clock_(clock), display_(display) {}

Input::~Input() = default;

Vec2 Input::mouseToCanvas(int x, int y) const {
    return display_ ? display_->mouseEventToCanvas(x, y) : Vec2{float(x), float(y)};
}

Vec2 Input::fingerToCanvas(float x, float y) const {
    // Without a display, fingers are taken as fractions of the canvas.
    return display_ ? display_->fingerEventToCanvas(x, y) : Vec2{x * 1080, y * 1920};
}

void Input::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch also arrives as synthesised mouse events; the finger events carry it already.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            queue_.push_back(
                {e.type == SDL_MOUSEBUTTONDOWN ? Event::Type::PointerDown : Event::Type::PointerUp,
                 mouseToCanvas(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            queue_.push_back({Event::Type::PointerMove, mouseToCanvas(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
            if (finger_ != -1) return;  // a second finger is not the primary pointer
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            // The move goes first so the pointer's position is already the finger's when the press
            // is applied, even if that press has to wait a frame.
            queue_.push_back({Event::Type::PointerMove, fingerToCanvas(e.tfinger.x, e.tfinger.y)});
            queue_.push_back({Event::Type::PointerDown, fingerToCanvas(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERMOTION:
            // After releaseAll has cleared finger_, a finger still on the glass no longer matches,
            // so its motion and lift are dropped until a new touch begins.
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return;
            queue_.push_back({Event::Type::PointerMove, fingerToCanvas(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return;
            finger_ = -1;
            queue_.push_back({Event::Type::PointerUp, fingerToCanvas(e.tfinger.x, e.tfinger.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat would queue further presses of a key that is already held.
            if (e.key.repeat) return;
            if (auto key = keyFromSdl(e.key.keysym.sym))
                queue_.push_back(
                    {e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp, {}, *key});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            releaseAll();
            break;
        default:
            break;
    }
}

void Input::releaseAll() {
    // The matching releases may never arrive once the window or app is left: end the press so the
    // next touch starts a fresh one.
    finger_ = -1;
    // These go through the queue like other input, so presses queued earlier still take effect
    // first. A cancel or key release for something not held is consumed by apply without effect,
    // which is why every key can be released blindly.
    queue_.push_back({Event::Type::PointerCancel, {}});
    for (int k = 0; k < kKeyCount; ++k) queue_.push_back({Event::Type::KeyUp, {}, static_cast<Key>(k)});
}

void Input::injectPointerDown(Vec2 p) {
    queue_.push_back({Event::Type::PointerDown, p});
}
void Input::injectPointerMove(Vec2 p) {
    queue_.push_back({Event::Type::PointerMove, p});
}
void Input::injectPointerUp(Vec2 p) {
    queue_.push_back({Event::Type::PointerUp, p});
}
void Input::injectKeyDown(Key key) {
    queue_.push_back({Event::Type::KeyDown, {}, key});
}
void Input::injectKeyUp(Key key) {
    queue_.push_back({Event::Type::KeyUp, {}, key});
}

void Input::playScript(InputScript script, ObjectLocator locate) {
    // The start time must come from the same unscaled clock that beginFrame passes to the player.
    // Without a clock, beginFrame does not advance the script.
    const double now = clock_ ? clock_->unscaledTime() : 0.0;
    player_ = std::make_unique<InputScriptPlayer>(std::move(script), now, std::move(locate));
}

bool Input::scriptFinished() const {
    return !player_ || player_->finished();
}

// Returning false keeps the event at the head of the queue; returning true consumes it, even when
// it changes nothing. With down, up, down, up queued in one frame, the first pair applies, the
// second down is refused, and it and the last up show in the next frame.
bool Input::apply(const Event& e) {
    switch (e.type) {
        case Event::Type::PointerDown:
            // A press after a release also waits, otherwise the frame would end held with a
            // release flag that belongs to the earlier press.
            if (wentDown_ || released_) return false;
            if (held_) return true;  // already down (mouse and finger at once): one pointer
            wentDown_ = held_ = known_ = true;
            position_ = pressPosition_ = e.position;
            return true;
        case Event::Type::PointerUp:
            if (released_) return false;
            // A release without a press, such as the real button-up arriving after a cancel, is
            // swallowed here.
            if (!held_) return true;
            held_ = false;
            released_ = known_ = true;
            position_ = releasePosition_ = e.position;
            return true;
        case Event::Type::PointerCancel:
            if (released_) return false;
            if (!held_) return true;
            held_ = false;
            released_ = cancelled_ = true;
            // A cancel carries no position of its own, so the release is placed at the last known
            // one.
            releasePosition_ = position_;
            return true;
        case Event::Type::PointerMove:
            position_ = e.position;
            known_ = true;
            return true;
        case Event::Type::KeyDown: {
            const std::size_t k = index(e.key);
            // A key may go down and up within one frame, but pressing it again after its release
            // has to wait for the next.
            if (keyDown_[k] || keyUp_[k]) return false;
            if (keyHeld_[k]) return true;
            keyDown_[k] = keyHeld_[k] = true;
            return true;
        }
        case Event::Type::KeyUp: {
            const std::size_t k = index(e.key);
            if (keyUp_[k]) return false;
            if (!keyHeld_[k]) return true;
            keyHeld_[k] = false;
            keyUp_[k] = true;
            return true;
        }
    }
    return true;
}

void Input::beginFrame() {
    wentDown_ = released_ = cancelled_ = captured_ = false;
    keyDown_.reset();
    keyUp_.reset();
    // Runs before the queue is drained, so whatever the player injects can take effect this same
    // frame, behind events already waiting.
    if (player_ && clock_) player_->update(clock_->unscaledTime(), *this);
    while (!queue_.empty()) {
        // Stopping at the first refusal, rather than skipping it, keeps events in order: a key or
        // move behind a waiting press waits too.
        if (!apply(queue_.front())) break;
        queue_.pop_front();
    }
}

}  // namespace engine
