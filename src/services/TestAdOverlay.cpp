/*
 * Builds one ad screen in code, hides it and reuses it for each ad. The two show methods store the
 * callbacks and times, then open() sets the texts and starts the full-screen hold. From there
 * onUpdate() counts unscaled time and closePressed() handles the close button. mode_ says which ad
 * is up and decides which callback applies. Both ways out take the callback, call hide() and only
 * then run it.
 */
#include "services/TestAdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

engine::GameObject* element(engine::World& world, engine::GameObject* parent, const std::string& name,
                            engine::Vec2 size, engine::Vec2 position) {
    engine::GameObject* o = world.createObject(name, parent);
    auto* rect = o->addComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return o;
}

engine::Text* label(engine::World& world, engine::GameObject* parent, const std::string& name,
                    engine::Vec2 size, engine::Vec2 position, int fontSize, bool bold, engine::Color color) {
    auto* text = element(world, parent, name, size, position)->addComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->setColor(color);
    // The close label is as large as its button, so it must not take the taps meant for the
    // button.
    text->raycastTarget = false;
    return text;
}

}  // namespace

TestAdOverlay* TestAdOverlay::create(engine::World& world) {
    engine::GameObject* root = world.createObject("TestAds");
    root->setKeepAcrossScenes(true);
    return root->addComponent<TestAdOverlay>();
}

void TestAdOverlay::onCreate() {
    build();
}

void TestAdOverlay::build() {
    engine::World& w = world();
    canvas_ = w.createObject("TestAdCanvas", &gameObject());
    auto* canvas = canvas_->addComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Nothing of the game under it takes a tap or a key while the ad is up.
    canvas->capturesInput = true;

    // Opaque: nothing of the game shows through.
    auto* backdrop = element(w, canvas_, "TestAdBackdrop", {0, 0}, {});
    // The backdrop was created with size zero; stretching it to the canvas gives it its real
    // extent.
    backdrop->getComponent<engine::RectTransform>()->stretchToParent();
    backdrop->addComponent<engine::Image>()->setColor(engine::Color::fromBytes(18, 24, 44));

    label(w, canvas_, "TestAdBadge", {600, 80}, {0, 760}, 44, true, engine::Color::fromBytes(255, 210, 80))
        ->text = "Test ad";
    network_ = label(w, canvas_, "TestAdNetwork", {1000, 140}, {0, 560}, 96, true, engine::Color::white());
    kind_ = label(w, canvas_, "TestAdKind", {1000, 70}, {0, 440}, 44, false,
                  engine::Color::fromBytes(190, 200, 225));

    // The "advert": a bright panel with a line of copy, so the test ad is unmistakable on screen.
    auto* panel = element(w, canvas_, "TestAdPanel", {860, 620}, {0, -40});
    panel->addComponent<engine::Image>()->setColor(engine::Color::fromBytes(40, 150, 220));
    label(w, panel, "TestAdCopy", {780, 200}, {0, 60}, 64, true, engine::Color::white())->text =
        "Sample advert";
    label(w, panel, "TestAdSmallPrint", {780, 80}, {0, -120}, 36, false,
          engine::Color::fromBytes(225, 240, 255))
        ->text = "Shown by the local test network";

    countdownText_ = label(w, canvas_, "TestAdCountdown", {900, 100}, {0, -520}, 64, true,
                           engine::Color::fromBytes(255, 210, 80));

    closeButton_ = element(w, canvas_, "TestAdClose", {560, 130}, {0, -760});
    closeButton_->addComponent<engine::Image>()->setColor(engine::Color::fromBytes(235, 235, 240));
    // The button sits below this component's own object, so the captured this belongs to the same
    // object tree.
    closeButton_->addComponent<engine::Button>()->addListener([this] { closePressed(); });
    closeLabel_ = label(w, closeButton_, "TestAdCloseLabel", {560, 130}, {}, 44, true,
                        engine::Color::fromBytes(20, 24, 40));
    // The back key closes the ad only as its close button would, once that is up; until then the
    // press stays with the ad.
    canvas_->addComponent<engine::BackKeyTarget>()->button.reset(
        closeButton_->getComponent<engine::Button>());

    // The screen starts hidden, in step with mode_; open() switches it on.
    canvas_->setActive(false);
}

bool TestAdOverlay::showInterstitial(const std::string& networkName, double closeAfterSeconds,
                                     std::function<void()> onClose) {
    // A refusal leaves the running ad's callbacks and times alone, and the refused caller's
    // callback is never run. showRewarded() does the same.
    if (isShowing()) return false;
    onClose_ = std::move(onClose);
    closeAfter_ = closeAfterSeconds;
    open(Mode::Interstitial, networkName);
    return true;
}

bool TestAdOverlay::showRewarded(const std::string& networkName, double countdownSeconds,
                                 std::function<void()> onFinished, std::function<void()> onClosedEarly) {
    if (isShowing()) return false;
    onFinished_ = std::move(onFinished);
    onClosedEarly_ = std::move(onClosedEarly);
    countdown_ = countdownSeconds;
    // Without this reset, a delay of 5 left by an earlier interstitial would keep the close button
    // hidden for the whole video, since onUpdate() reveals it only for interstitials.
    closeAfter_ = 0;  // a rewarded video can always be given up
    open(Mode::Rewarded, networkName);
    return true;
}

// Callers set closeAfter_ or countdown_ first, because this reads them. mode_ and elapsed_ must be
// set before refreshCountdown(), which works out the text from both.
void TestAdOverlay::open(Mode mode, const std::string& networkName) {
    if (!canvas_) build();
    mode_ = mode;
    elapsed_ = 0;
    network_->text = networkName;
    const bool rewarded = mode == Mode::Rewarded;
    kind_->text = rewarded ? "Rewarded video" : "Interstitial";
    closeLabel_->text = rewarded ? "Close, no reward" : "Close";
    countdownText_->gameObject().setActive(rewarded);
    // An interstitial with no delay has its close button from the start, as a rewarded video does.
    closeButton_->setActive(closeAfter_ <= 0);
    refreshCountdown();
    canvas_->setActive(true);
    fullScreen_.begin(engine());
    engine::logInfo("test ad up: ", kind_->text, " of ", networkName);
}

// The frame time passed in is ignored: game time stands still during an ad, so the unscaled clock
// drives it.
void TestAdOverlay::onUpdate(float) {
    if (!isShowing()) return;
    fullScreen_.keep();
    elapsed_ += engine().clock().unscaledDeltaTime();
    if (mode_ == Mode::Interstitial) {
        // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999 and still count as 1.
        if (elapsed_ + 1e-9 >= closeAfter_) closeButton_->setActive(true);
        return;
    }
    refreshCountdown();
    if (elapsed_ + 1e-9 >= countdown_) {
        // The callback is moved out first because hide() clears the members. It runs last, when
        // isShowing() is already false, so it can start another ad at once.
        auto finished = std::move(onFinished_);
        hide();
        if (finished) finished();
    }
}

void TestAdOverlay::closePressed() {
    if (!isShowing()) return;
    // For a rewarded video this picks the early-close callback; hide() then drops onFinished_, so
    // the reward callback cannot follow.
    auto call = mode_ == Mode::Interstitial ? std::move(onClose_) : std::move(onClosedEarly_);
    hide();
    if (call) call();
}

// All three callbacks are cleared, whichever ad was up, so nothing they captured is held until the
// next one.
void TestAdOverlay::hide() {
    mode_ = Mode::Hidden;
    onClose_ = nullptr;
    onFinished_ = nullptr;
    onClosedEarly_ = nullptr;
    if (canvas_) canvas_->setActive(false);
    fullScreen_.end();
}

void TestAdOverlay::refreshCountdown() {
    if (mode_ != Mode::Rewarded) return;
    const int left = secondsLeft();
    countdownText_->text = "Reward in " + std::to_string(left) + " s";
}

int TestAdOverlay::secondsLeft() const {
    if (mode_ != Mode::Rewarded) return 0;
    const double left = countdown_ - elapsed_;
    return left <= 0 ? 0 : int(std::ceil(left - 1e-9));
}

bool TestAdOverlay::closeButtonShown() const {
    // Checks the whole hierarchy, because the button's own switch can stay on while the canvas is
    // hidden.
    return isShowing() && closeButton_ && closeButton_->activeInHierarchy();
}

void TestAdOverlay::onDestroy() {
    // An ad taken down with the game (the app closing) reports nothing: its network is going too.
    mode_ = Mode::Hidden;
    onClose_ = nullptr;
    onFinished_ = nullptr;
    onClosedEarly_ = nullptr;
    // This also runs when no ad is up, so end() has to cope without a matching begin().
    fullScreen_.end();
}

}  // namespace game
