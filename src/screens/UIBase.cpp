/*
 * Moves a page's element sets between their rest positions and points off to one side, fading and
 * scaling them on the way. Enabling the page locks its buttons and starts the way in; the way out
 * ends in a delayed call that restores the positions and deactivates the page. Both directions
 * first record the rest positions and then kill the page's running tweens, in that order. The rest
 * map, the list of tween handles and the pending-hide flag are what let an animation be
 * interrupted and turned round.
 */
#include "screens/UIBase.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr const char* kOnCompleteTween = "OnCompleteTween";
constexpr const char* kActiveButtons = "ActiveButtons";
// Extra time before a leaving page is hidden, after the sum of its set times.
constexpr float kHideSlack = 0.2f;
}  // namespace

UIBase::UIBase() = default;
UIBase::~UIBase() = default;

void UIBase::onCreate() {
    // Once per page object: the sets that animate on activation add to the lock time. The grow
    // and pulse sets do not count, and the top set counts even when its gate keeps it still.
    for (const UiElementSet* set :
         {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements}) {
        const std::size_t n = set->elements.size();
        // Three elements with Delay 0.2, time 0.5 and elementsDelay 0.1 add 0.2 + 0.5 + 0.3 = 1.0
        // second. An empty set adds nothing, whatever its times say.
        if (n >= 1) totalDelay += set->Delay + set->time + float(n) * set->elementsDelay;
    }
}

void UIBase::onEnable() {
    // The lock comes first because the way in schedules the unlock; with no buttons locked there
    // would be nothing to wait for.
    DeActiveButtons();
    TweenInAllElements();
}

void UIBase::onDisable() {
    // Hidden by someone else while leaving: the scheduled hide went with the disable.
    hidePending_ = false;
}

engine::Vec2 UIBase::offsetOf(Side side, const UiElementSet& set, const engine::GameObject& element) const {
    // The offset follows the element's own up and right axes, so a rotated element slides along
    // its rotated direction.
    const engine::Transform& t = element.transform();
    switch (side) {
        case Side::Top:
            return t.up() * set.distance;
        case Side::Bottom:
            return -t.up() * set.distance;
        case Side::Left:
            return -t.right() * set.distance;
        case Side::Right:
            return t.right() * set.distance;
    }
    return {};
}

bool UIBase::animating() const {
    return std::any_of(running_.begin(), running_.end(),
                       [](const engine::TweenHandle& h) { return h.isActive(); });
}

void UIBase::killOwnTweens() {
    for (engine::TweenHandle& h : running_) h.kill(false);
    running_.clear();
}

void UIBase::captureRestPositions() {
    // While a tween runs or a hide is pending, current positions may lie anywhere along a slide
    // and cannot be taken as rest positions.
    const bool settled = !animating() && !hidePending_;
    for (const UiElementSet* set : {&topElements, &bottomElements, &leftElements, &rightElements}) {
        for (const auto& ref : set->elements) {
            engine::GameObject* element = ref.get();
            if (!element) continue;
            auto it = rest_.find(element->id());
            // A settled page refreshes each entry, which picks up layout changes made since. An
            // unsettled one only fills in elements not seen before and keeps the older entries.
            if (settled || it == rest_.end()) rest_[element->id()] = element->transform().localPosition();
        }
    }
}

engine::Vec2 UIBase::restOf(const engine::GameObject& element) const {
    auto it = rest_.find(element.id());
    // An element without an entry counts as resting where it is now.
    return it != rest_.end() ? it->second : element.transform().localPosition();
}

void UIBase::slideIn(Side side, const UiElementSet& set) {
    auto& tweens = engine().tweens();
    for (std::size_t i = 0; i < set.elements.size(); ++i) {
        engine::GameObject* element = set.elements[i].get();
        if (!element) continue;
        const float d = set.delayOf(i);
        // Two switches apply here: the set's needFade is tested now, and the page-wide one inside
        // FadeIn.
        if (set.needFade) FadeIn(element, d, set.time);
        const engine::Vec2 rest = restOf(*element);
        // The jump to the start point happens at once, before the delay, so a delayed element
        // waits off its place rather than standing at rest and then jumping away.
        element->transform().setLocalPosition(rest + offsetOf(side, set, *element));
        track(tweens.moveLocal(element, rest, set.time).setDelay(d).setEase(momentEaseIn).setOwner(this));
    }
}

void UIBase::TweenInAllElements() {
    // Recording must come before the kill: animating() looks at the tween handles, so killing
    // first would make a half-finished slide look settled and store its midpoint as the rest
    // position.
    captureRestPositions();
    killOwnTweens();
    if (needBtnOpenSound) slideIn(Side::Top, topElements);
    slideIn(Side::Bottom, bottomElements);
    slideIn(Side::Left, leftElements);
    slideIn(Side::Right, rightElements);
    for (std::size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
        FadeIn(onlyFadeElements.elements[i].get(), onlyFadeElements.delayOf(i), onlyFadeElements.time);
    ScaleAllElements();
    // An unlock left over from an earlier way in would fire too early for this one, so it is
    // dropped and the full totalDelay starts again.
    cancelInvoke(kActiveButtons);
    invoke(kActiveButtons, totalDelay, [this] { ActiveButtons(); });
}

void UIBase::ScaleAllElements() {
    auto& tweens = engine().tweens();
    for (std::size_t i = 0; i < scaleElements.elements.size(); ++i) {
        engine::GameObject* element = scaleElements.elements[i].get();
        if (!element) continue;
        // Growth always starts from nothing and ends at scale 1, so a different scale set in the
        // content is not kept.
        element->transform().setLocalScale({0, 0});
        track(tweens.scale(element, engine::Vec2{1, 1}, scaleElements.time)
                  .setDelay(scaleElements.delayOf(i))
                  .setEase(momentEaseIn)
                  .setOwner(this));
    }
}

void UIBase::FadeIn(engine::GameObject* gob, float delay, float _time) {
    if (!needFade || !gob) return;
    auto& tweens = engine().tweens();
    auto fade = [&](engine::Graphic* g) {
        // Alpha is cleared right away so the graphic stays invisible during its delay. The tween
        // ends at full alpha, whatever the graphic had before.
        g->setColor(g->color().withAlpha(0));
        track(
            tweens.alpha(g, &g->gameObject(), 1, _time).setDelay(delay).setEase(momentEaseIn).setOwner(this));
    };
    for (engine::Image* image : gob->getComponentsInChildren<engine::Image>()) fade(image);
    for (engine::Text* text : gob->getComponentsInChildren<engine::Text>()) fade(text);
}

void UIBase::FadeOut(engine::GameObject* gob, float /*delay*/, float _time) {
    // The delay is not used: leaving elements fade from the moment the switch starts.
    if (!gob) return;
    auto& tweens = engine().tweens();
    auto fade = [&](engine::Graphic* g) {
        track(tweens.alpha(g, &g->gameObject(), 0, _time).setEase(momentEaseOut).setOwner(this));
    };
    for (engine::Image* image : gob->getComponentsInChildren<engine::Image>()) fade(image);
    for (engine::Text* text : gob->getComponentsInChildren<engine::Text>()) fade(text);
}

void UIBase::slideOut(Side side, const UiElementSet& set) {
    auto& tweens = engine().tweens();
    for (const auto& ref : set.elements) {
        engine::GameObject* element = ref.get();
        if (!element) continue;
        if (set.needFade) FadeOut(element, 0, set.time);
        // The target is measured from the rest position, not the current one, so leaving halfway
        // through the way in still ends exactly one distance away.
        const engine::Vec2 to = restOf(*element) + offsetOf(side, set, *element);
        track(tweens.moveLocal(element, to, set.time).setEase(momentEaseOut).setOwner(this));
    }
}

void UIBase::TweenOutAllElements() {
    if (!needTweenOut) {
        // Nothing is scheduled on this path, so no hide is pending afterwards that CancelHide()
        // could call off.
        gameObject().setActive(false);
        return;
    }
    captureRestPositions();
    killOwnTweens();
    float total = 0;
    const std::pair<Side, const UiElementSet*> sliding[] = {{Side::Top, &topElements},
                                                            {Side::Bottom, &bottomElements},
                                                            {Side::Left, &leftElements},
                                                            {Side::Right, &rightElements}};
    for (const auto& [side, set] : sliding) {
        slideOut(side, *set);
        if (!set->empty()) total += set->time;
    }
    for (const auto& ref : onlyFadeElements.elements) FadeOut(ref.get(), 0, onlyFadeElements.time);
    if (!onlyFadeElements.empty()) total += onlyFadeElements.time;
    // The sets move together, yet the hide waits for the sum of their times.
    hidePending_ = true;
    // With only a top set of 0.5 and a left set of 0.3 seconds, the hide comes after 0.5 + 0.3 +
    // 0.2 = 1.0 second.
    invoke(kOnCompleteTween, total + kHideSlack, [this] { OnCompleteTween(); });
}

void UIBase::OnCompleteTween() {
    hidePending_ = false;
    // The tweens go before the positions are restored, or one still running could move an element
    // away again.
    killOwnTweens();
    for (const UiElementSet* set : {&topElements, &bottomElements, &leftElements, &rightElements})
        for (const auto& ref : set->elements)
            if (engine::GameObject* element = ref.get())
                element->transform().setLocalPosition(restOf(*element));
    // Alphas stay at 0: the next fade-in starts from 0 anyway.
    gameObject().setActive(false);
}

bool UIBase::CancelHide() {
    if (!hidePending_) return false;
    cancelInvoke(kOnCompleteTween);
    DeActiveButtons();
    // The pending flag is still set during this call on purpose: it keeps captureRestPositions()
    // from storing the positions of elements that are partly or fully slid out. Clearing it
    // earlier would lose the true rest positions.
    TweenInAllElements();
    hidePending_ = false;
    return true;
}

void UIBase::ScaleLoopObjects() {
    if (!IsScaleAnim) return;
    auto& tweens = engine().tweens();
    // These endless tweens are not tracked, so killOwnTweens() leaves them running;
    // StopScaleLoopObjects() ends them through the element instead.
    for (const auto& ref : AnimElements.elements)
        if (engine::GameObject* element = ref.get())
            tweens.punchScale(element, engine::Vec2{0.1f, 0.1f}, 1.0f, 1, 1)
                .setLoops(-1, engine::LoopType::Yoyo);
}

void UIBase::StopScaleLoopObjects() {
    auto& tweens = engine().tweens();
    for (const auto& ref : AnimElements.elements)
        if (engine::GameObject* element = ref.get()) tweens.killTweensOf(element, false);
}

void UIBase::ActiveButtons() {
    for (const auto& b : buttons)
        if (b) b->setInteractable(true);
}

void UIBase::DeActiveButtons() {
    for (const auto& b : buttons)
        if (b) b->setInteractable(false);
}

}  // namespace game
