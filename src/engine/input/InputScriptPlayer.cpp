/*
 * Injects pointer and key events into Input as the clock passes each scripted time. Each update()
 * first finishes what earlier updates began, from releases_ and drags_, then starts newly due
 * actions from next_ onward. Taps and key presses queue their release and drags queue a glide, so
 * these end in a later update than they began.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(InputScript script, double startTime, Input::ObjectLocator locate)
    : script_(std::move(script)), start_(startTime), locate_(std::move(locate)) {}

bool InputScriptPlayer::finished() const {
    // Pending releases and glides count as unfinished; a bare down without its up does not.
    return next_ >= script_.actions().size() && releases_.empty() && drags_.empty();
}

void InputScriptPlayer::update(double now, Input& input) {
    ++updates_;
    // The tiny addition keeps rounding in the subtraction from delaying an action that is exactly
    // due by a frame.
    const double t = now - start_ + 1e-9;

    // Ends first, so a release from earlier comes before a new press in the same frame.
    for (auto it = releases_.begin(); it != releases_.end();) {
        // A tap at 1.5 without a hold, pressed in update 7, is already due by time; the update
        // count makes it wait for update 8.
        if (t >= it->at && updates_ > it->notBeforeUpdate) {
            if (it->pointer)
                input.injectPointerUp(it->position);
            else
                input.injectKeyUp(it->key);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = drags_.begin(); it != drags_.end();) {
        const InputAction& a = *it->action;
        const double end = a.time + a.duration;
        if (t >= end) {
            input.injectPointerMove(a.to);
            input.injectPointerUp(a.to);
            it = drags_.erase(it);
        } else {
            // A drag at 3.0 lasting 0.5 s is halfway at t = 3.25, so f is 0.5.
            float f = a.duration > 0 ? float((t - a.time) / a.duration) : 1.0f;
            input.injectPointerMove(Vec2::lerp(a.from, a.to, std::clamp(f, 0.0f, 1.0f)));
            ++it;
        }
    }

    const auto& actions = script_.actions();
    // Relies on the actions being sorted by time, as it stops at the first one not yet due. After
    // a long frame several may start in one update.
    for (; next_ < actions.size() && actions[next_].time <= t; ++next_) {
        const InputAction& a = actions[next_];
        using K = InputAction::Kind;
        switch (a.kind) {
            case K::Tap:
                input.injectPointerMove(a.from);
                input.injectPointerDown(a.from);
                // The hold counts from the scripted time, not from the frame that pressed.
                // Key::Back only fills a field that pointer releases ignore.
                releases_.push_back({a.time + a.duration, updates_, true, a.from, Key::Back});
                break;
            case K::TapObject: {
                // Resolved when the tap is due, so it hits where the object is then. On failure no
                // release is queued and the script goes on.
                std::optional<Vec2> at = locate_ ? locate_(a.object) : std::nullopt;
                if (!at) {
                    logError(LogText::nothingToTap(script_.source(), a.line, a.object));
                    break;
                }
                input.injectPointerMove(*at);
                input.injectPointerDown(*at);
                releases_.push_back({a.time, updates_, true, *at, Key::Back});
                break;
            }
            case K::Down:
                input.injectPointerMove(a.from);
                input.injectPointerDown(a.from);
                break;
            case K::Move:
                input.injectPointerMove(a.from);
                break;
            case K::Up:
                input.injectPointerUp(a.from);
                break;
            case K::Drag:
                input.injectPointerMove(a.from);
                input.injectPointerDown(a.from);
                // Points into script_, whose action list must stay unchanged while the drag runs.
                drags_.push_back({&a});
                break;
            case K::Key:
                input.injectKeyDown(a.key);
                releases_.push_back({a.time, updates_, false, {}, a.key});
                break;
            case K::KeyDown:
                input.injectKeyDown(a.key);
                break;
            case K::KeyUp:
                input.injectKeyUp(a.key);
                break;
        }
    }
}

}  // namespace engine
