/*
 * Drives the widgets around a running level, with the screen controller lending its coroutines,
 * delayed calls and text list. Most calls set a widget at once and skip one that is not assigned.
 * The longer effects are the boss intro, hidden again by a delayed call, and the key flight, a
 * coroutine that ends by lighting the key's icon. Saved keys and the mute state are read here, not
 * kept.
 */
#include "screens/InLevelDisplay.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "feedback/EventSound.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "screens/AudioPlayer.h"
#include "screens/PageSwitcher.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "state/ScreenState.h"

namespace game {

namespace {
bool soundAllowed() {
    return SoundManager::instance() && !SoundManager::soundMuted;
}

// Climbs to the topmost ancestor; an object without a parent is its own root, and null gives null.
engine::GameObject* rootOf(engine::GameObject* object) {
    while (object && object->parent()) object = object->parent();
    return object;
}
}  // namespace

// The pages and the text list are held by reference, so both must outlive this object, and texts
// assigned after construction are still found.
InLevelDisplay::InLevelDisplay(engine::Component& owner, const PageSwitcher& pages,
                               const std::vector<engine::Ref<engine::Text>>& texts)
    : owner_(owner), pages_(pages), texts_(texts) {}

void InLevelDisplay::showLevelLabel(const std::string& label) {
    if (levelTxt) levelTxt->text = label;
    if (lcLevelNumTxt) lcLevelNumTxt->text = label;
}

void InLevelDisplay::HideStars() {
    // The level-complete page reveals as many stars as this counter says, so the reset must not
    // come between winning stars and that reveal.
    ScreenState::starsCollected = 0;
    for (const auto& star : stars)
        if (star) star->setActive(false);
}

// Hides all the icons first, then lights them from the left up to the saved count. With 3 icons a
// saved count of 5 lights all 3, and a count of 2 leaves the last one dark.
void InLevelDisplay::ShowStoredKeys() {
    for (const auto& key : keys)
        if (key) key->setActive(false);
    const int count = Prefs::get(SavedKeys::keysCollected);
    engine::logDesign(LogText::keysCollected, count);
    for (int i = 0; i < count && i < int(keys.size()); ++i)
        if (keys[std::size_t(i)]) keys[std::size_t(i)]->setActive(true);
}

// Only presents the star; ScreenState::starsCollected is not raised here. An index outside the
// list or an unassigned star is ignored.
void InLevelDisplay::ShowStar(int index) {
    if (index < 0 || index >= int(stars.size()) || !stars[std::size_t(index)]) return;
    engine::GameObject* star = stars[std::size_t(index)].get();
    star->setActive(true);
    if (auto* effect = star->getComponentInChildren<engine::ParticleEffect>()) effect->play();
    owner_.engine().tweens().punchScale(star, engine::Vec2{3, 3}, 0.5f, 1, 2).from();
    if (soundAllowed())
        if (auto* audio = star->getComponent<AudioPlayer>()) audio->Play();
}

void InLevelDisplay::FadeOutGame() {
    if (!fadeAnimator) return;
    fadeAnimator->setEnabled(true);
    fadeAnimator->setTrigger("out");
}

void InLevelDisplay::FadeInGame() {
    if (fadeAnimator) {
        // Tested before the animator is switched on: one that was off is only enabled, and the
        // trigger goes just to one already running.
        if (fadeAnimator->enabled()) fadeAnimator->setTrigger("in");
        fadeAnimator->setEnabled(true);
    }
    if (showBossIntro) {
        // Cleared at once, so each request gives one intro, with or without a fade animator.
        showBossIntro = false;
        if (bossIntro) bossIntro->setActive(true);
        owner_.invoke("HideBossIntro", kBossIntroSeconds, [this] { HideBossIntro(); });
    }
}

void InLevelDisplay::HideBossIntro() {
    if (bossIntro) bossIntro->setActive(false);
}

void InLevelDisplay::ShowFishBtn(bool shown) {
    if (FishBtn) FishBtn->setActive(shown);
}

void InLevelDisplay::ShowScoreIngame(const std::string& score) {
    if (!texts_.empty() && texts_[0]) texts_[0]->text = score;
}

void InLevelDisplay::CollectAKey(int index) {
    owner_.startCoroutine(collectKeyRoutine(index));
}

// The key rests for 1.5 s, flies for 1 s, then gives way to its icon, 2.5 s in all. Nothing is
// saved here; the count in Prefs is not touched.
engine::Task InLevelDisplay::collectKeyRoutine(int index) {
    engine::World& world = owner_.world();
    engine::GameObject* parent = rootOf(keyOrgPoint.get());
    // Held as a Ref because the copy can be destroyed during a wait, and it is tested again after
    // each one.
    engine::Ref<engine::GameObject> key(keyRef.instantiate(world, parent));
    if (!key) co_return;
    // Shown over the fish: its world position as a viewport point is the anchor on the canvas.
    GameManager* gm = GameManager::instance();
    engine::Camera* camera = engine::Camera::main();
    if (gm && gm->fish && camera) {
        if (auto* rect = key->getComponent<engine::RectTransform>()) {
            const engine::Vec2 at = camera->worldToViewport(gm->fish->transform().position());
            // Both anchors get the same point, so the key is pinned there and not stretched: a
            // fish in mid-view gives (0.5, 0.5) for both.
            rect->setAnchors(at, at);
            rect->syncTransform();
        }
    }
    key->setActive(true);
    EventSound::play(SoundClips::kKeyCollected);
    co_await engine::wait::seconds(1.5);
    if (!key) co_return;
    // Looked up anew at each use, since the icon may be gone after a wait. An index outside the
    // list gives null: the key then scales without moving and no icon lights up.
    auto icon = [this, index]() -> engine::GameObject* {
        return index >= 0 && index < int(keys.size()) ? keys[std::size_t(index)].get() : nullptr;
    };
    auto& tweens = owner_.engine().tweens();
    if (engine::GameObject* slot = icon()) tweens.move(key.get(), slot->transform().position(), 1.0f);
    tweens.scale(key.get(), 1.0f, 1.0f);
    // Matches the 1 s of both tweens; a change to their length must be made here too, or the key
    // vanishes early or lingers.
    co_await engine::wait::seconds(1.0);
    if (key) world.destroy(key.get());
    if (engine::GameObject* slot = icon()) slot->setActive(true);
}

void InLevelDisplay::SoundOn() {
    if (SoundManager* sound = pages_.sound()) {
        sound->EnableSounds();
        sound->EnableMusic();
    }
    // Comes after the player calls because the buttons are drawn from soundMuted, and runs without
    // a sound player too.
    CheckSoundBtn();
}

void InLevelDisplay::SoundOff() {
    if (SoundManager* sound = pages_.sound()) {
        sound->DisableMusic();
        sound->DisableSounds();
    }
    CheckSoundBtn();
}

void InLevelDisplay::CheckSoundBtn() {
    if (soundOn) soundOn->setActive(!SoundManager::soundMuted);
    if (soundOff) soundOff->setActive(SoundManager::soundMuted);
}

}  // namespace game
