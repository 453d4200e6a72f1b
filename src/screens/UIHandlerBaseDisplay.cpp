// The in-level display: stars, keys, fish button, screen fade, the flying key.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "feedback/SoundManager.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "screens/AudioPlayer.h"
#include "screens/UIHandlerBase.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {
constexpr int kFishUnlockPage = 6;

// Needs both a live sound manager and sound not muted; with no manager the star's audio stays
// silent.
bool soundAllowed() {
    return SoundManager::obj && !SoundManager::soundMuted;
}

// Climbs to the topmost ancestor; an object without a parent is its own root, and null gives null.
engine::GameObject* rootOf(engine::GameObject* object) {
    while (object && object->parent()) object = object->parent();
    return object;
}
}  // namespace

void UIHandlerBase::showLevelLabel(const std::string& label) {
    if (levelTxt) levelTxt->text = label;
    if (lcLevelNumTxt) lcLevelNumTxt->text = label;
}

// Also zeroes the count that showStarsRoutine uses as its loop limit, so a level-complete page
// shown without new stars reveals none.
void UIHandlerBase::HideStars() {
    starsCollected = 0;
    for (const auto& star : stars)
        if (star) star->setActive(false);
    ResetLCStars();
}

// Switches off both animator and image of each star; showStarsRoutine must switch both on again to
// reveal one.
void UIHandlerBase::ResetLCStars() {
    for (const auto& animator : starAnimators) {
        if (!animator) continue;
        animator->setEnabled(false);
        engine::GameObject& star = animator->gameObject();
        if (auto* image = star.getComponent<engine::Image>()) image->setEnabled(false);
        if (auto* effect = star.getComponentInChildren<engine::ParticleEffect>(true)) effect->stop();
    }
}

// Hides every icon before lighting the first ones, so a lower count leaves none over. With 2 saved
// and 3 icons, keys[0] and keys[1] light up; a count beyond the row stops at its end.
void UIHandlerBase::ShowStoredKeys() {
    for (const auto& key : keys)
        if (key) key->setActive(false);
    const int count = Prefs::get(SavedKeys::keysCollected);
    engine::logError("keysCollected ", count);
    for (int i = 0; i < count && i < int(keys.size()); ++i)
        if (keys[i]) keys[i]->setActive(true);
}

// An index outside the row or an empty slot is ignored. This does not change starsCollected, which
// has to be kept by the caller.
void UIHandlerBase::ShowStar(int index) {
    if (index < 0 || index >= int(stars.size()) || !stars[index]) return;
    engine::GameObject* star = stars[index].get();
    // Activated first, so the effect, the punch and the sound start on an active star.
    star->setActive(true);
    if (auto* effect = star->getComponentInChildren<engine::ParticleEffect>()) effect->play();
    engine().tweens().punchScale(star, engine::Vec2{3, 3}, 0.5f, 1, 2).from();
    if (soundAllowed())
        if (auto* audio = star->getComponent<AudioPlayer>()) audio->Play();
}

void UIHandlerBase::FadeOutGame() {
    if (!fadeAnimator) return;
    fadeAnimator->setEnabled(true);
    fadeAnimator->setTrigger("out");
}

void UIHandlerBase::FadeInGame() {
    if (fadeAnimator) {
        // The trigger goes only to an animator that is already running; a disabled one is just
        // switched on.
        if (fadeAnimator->enabled()) fadeAnimator->setTrigger("in");
        fadeAnimator->setEnabled(true);
    }
    if (showBossIntro) {
        // Cleared at once, so the intro set up by endBossCycle shows on one fade-in and not on the
        // next.
        showBossIntro = false;
        if (bossIntro) bossIntro->setActive(true);
        invoke("HideBossIntro", 2.0, [this] { HideBossIntro(); });
    }
}

void UIHandlerBase::HideBossIntro() {
    if (bossIntro) bossIntro->setActive(false);
}

void UIHandlerBase::ShowFishBtn(bool _action) {
    if (FishBtn) FishBtn->setActive(_action);
}

// Toggles the page object without ShowPage, which lets unlockFish lay it over the level-complete
// page.
void UIHandlerBase::ShowFishUnlock(bool _action) {
    if (kFishUnlockPage < int(pages.size()) && pages[kFishUnlockPage])
        pages[kFishUnlockPage]->setActive(_action);
}

void UIHandlerBase::CollectAKey(int index) {
    startCoroutine(collectAKeyRoutine(index));
}

// The key appears, rests 1.5 seconds, flies for 1 second and is destroyed as its icon lights up,
// about 2.5 seconds in all. An index outside the row still shows the key, but it neither flies nor
// lights an icon.
engine::Task UIHandlerBase::collectAKeyRoutine(int index) {
    engine::GameObject* parent = rootOf(keyOrgPoint.get());
    engine::Ref<engine::GameObject> key(keyRef.instantiate(world(), parent));
    if (!key) co_return;
    // Shown over the fish: its world position as a viewport point is the anchor on the canvas.
    GameManager* gm = GameManager::Instance;
    engine::Camera* camera = engine::Camera::main();
    if (gm && gm->fish && camera) {
        if (auto* rect = key->getComponent<engine::RectTransform>()) {
            const engine::Vec2 at = camera->worldToViewport(gm->fish->transform().position());
            // Both anchors get the same point, so the key is pinned there rather than stretched
            // between two.
            rect->setAnchors(at, at);
            rect->syncTransform();
        }
    }
    key->setActive(true);
    co_await engine::wait::seconds(1.5);
    // The key may have been destroyed during the wait, so the reference is tested again after each
    // one.
    if (!key) co_return;
    engine::GameObject* icon = index >= 0 && index < int(keys.size()) ? keys[index].get() : nullptr;
    if (icon) engine().tweens().move(key.get(), icon->transform().position(), 1.0f);
    engine().tweens().scale(key.get(), 1.0f, 1.0f);
    co_await engine::wait::seconds(1.0);
    if (key) world().destroy(key.get());
    // Looks the icon up again instead of using the raw pointer taken before the last wait, which
    // may no longer be valid.
    if (index >= 0 && index < int(keys.size()) && keys[index]) keys[index]->setActive(true);
}

void UIHandlerBase::showResultButtons(bool bossLevel, bool chest) {
    if (bossLvlBtn) bossLvlBtn->setActive(bossLevel);
    if (chestBtn) chestBtn->setActive(chest);
}

// Does nothing if the page, the named descendant or its text component is missing.
void UIHandlerBase::setPageText(int page, std::string_view object, const std::string& text) {
    if (page < 0 || page >= int(pages.size()) || !pages[page]) return;
    if (auto* found = pages[page]->findDescendant(object))
        if (auto* label = found->getComponent<engine::Text>()) label->text = text;
}

}  // namespace game
