/*
 * Shows queued messages one at a time in a fading panel. The phone bridge or a direct caller hands
 * text to show, which cleans it and queues it; next moves the front of the queue to the screen,
 * and onUpdate ages it, sets its opacity and calls next when its time is up. An empty current_
 * means nothing is showing, and the queue, the timer and the panel all follow from it.
 */
#include "orchestration/popups/ToastOverlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "platform/PhoneBridge.h"
#include "services/ServicePlatforms.h"

namespace game {

void ToastOverlay::onCreate() {
    if (instance_ && instance_ != this) {
        // A later copy of the launch scene, about to go: the kept one serves.
        if (Panel) Panel->setActive(false);
        return;
    }
    instance_ = this;
    // Only the kept copy is live, so another copy neither runs toasts nor clears the bridge's view
    // when it goes.
    live_ = true;
    if (Panel) {
        for (engine::Graphic* g : Panel->getComponentsInChildren<engine::Graphic>(true)) {
            graphics_.emplace_back(g, g->color());
            g->raycastTarget = false;  // a toast never takes a tap meant for the game
        }
        Panel->setActive(false);
    } else {
        engine::logError("ToastOverlay: no panel; toasts are logged only");
    }
    if (auto* bridge = ServicePlatforms::bridge())
        bridge->setToastView([this](const std::string& text) { show(text); });
}

void ToastOverlay::onDestroy() {
    if (!live_) return;
    // The view given to the bridge captures this object, so it must be taken out before the object
    // is gone.
    if (auto* bridge = ServicePlatforms::bridge()) bridge->setToastView({});
    if (instance_ == this) instance_ = nullptr;
}

// The messages' own decoration (the "--------- " of a log-style message) is not for the player.
std::string ToastOverlay::displayed(const std::string& message) {
    // Only the ends are trimmed: in "-- no-ads --" first is 3 and last is 8, which gives "no-ads".
    // Text of only dashes and spaces comes back empty, and show drops it.
    const auto first = message.find_first_not_of(" -");
    if (first == std::string::npos) return {};
    const auto last = message.find_last_not_of(" -");
    return message.substr(first, last - first + 1);
}

void ToastOverlay::show(const std::string& message) {
    engine::logInfo("toast: ", message);
    const std::string text = displayed(message);
    if (text.empty()) return;
    if (!current_.empty() && text == current_) {
        // Asked again while it is up (a button pressed twice): it stays, fully shown, from now.
        elapsed_ = std::min<double>(elapsed_, fadeInSeconds);
        return;
    }
    // Only the last entry is compared, so with another toast up, A, B, A queues all three.
    if (!queue_.empty() && queue_.back() == text) return;
    queue_.push_back(text);
    // With a toast up, the new one waits until onUpdate calls next.
    if (current_.empty()) next();
}

void ToastOverlay::next() {
    current_.clear();
    elapsed_ = 0;
    if (queue_.empty()) {
        apply(0);
        if (Panel) Panel->setActive(false);
        return;
    }
    current_ = queue_.front();
    queue_.pop_front();
    if (Message) Message->text = current_;
    apply(0);
    if (Panel) Panel->setActive(true);
}

void ToastOverlay::onUpdate(float) {
    if (!live_ || current_.empty()) return;
    elapsed_ += engine().clock().unscaledDeltaTime();
    // A negative duration from content counts as zero.
    const double in = std::max(0.0f, fadeInSeconds), hold = std::max(0.0f, holdSeconds),
                 out = std::max(0.0f, fadeOutSeconds);
    // Checked before the opacity is worked out, which also keeps a zero fade-out from being
    // divided by: past in + hold the toast has then already ended.
    if (elapsed_ >= in + hold + out) {
        next();
        return;
    }
    // With the defaults, 3.0 s is 0.25 s into the 0.5 s fade-out, so the opacity is 0.5.
    double o = 1;
    if (elapsed_ < in)
        o = elapsed_ / in;
    else if (elapsed_ > in + hold)
        o = 1 - (elapsed_ - in - hold) / out;
    apply(float(std::clamp(o, 0.0, 1.0)));
}

void ToastOverlay::apply(float opacity) {
    opacity_ = opacity;
    // Scales the alpha saved in onCreate, not the current one, so repeated calls do not add up: an
    // alpha of 0.8 at opacity 0.5 gives 0.4 each time.
    for (auto& [graphic, own] : graphics_) graphic->setColor(own.withAlpha(own.a * opacity));
}

}  // namespace game
