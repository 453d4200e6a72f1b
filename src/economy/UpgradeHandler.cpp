/*
 * Drives browsing, buying and choosing fish. A tap goes through SelectFish to previewFish, which
 * sets selectUpgrade; BuyChar then either plays that fish or takes the coins and calls Unlock,
 * whose coroutine ends in completeUnlock, where ownership is saved and the fish starts to play.
 * Between payment and delivery the fish is held in pending_, which lets onDisable finish the
 * purchase when the page closes early. The strip position in carousel_ is separate from the
 * selection: the arrows move the strip without changing what is previewed.
 */
#include "economy/UpgradeHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "feedback/EventSound.h"
#include "feedback/SoundTable.h"
#include "levelplay/FishesHandler.h"
#include "levelplay/GameManager.h"
#include "screens/ActiveScene.h"
#include "screens/UiHandler.h"
#include "state/LogText.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {

constexpr const char* kTilePrice = "FishPrice";
constexpr const char* kTileFish = "Fish";
constexpr const char* kFirstTileLabel = "Select";
constexpr float kEffectGrowSeconds = 0.45f;
constexpr float kEffectFadeSeconds = 0.5f;

engine::Text* priceLabel(engine::GameObject* tile) {
    engine::GameObject* o = tile ? tile->findChild(kTilePrice) : nullptr;
    if (!o) return nullptr;
    // The text may sit on the price object itself or deeper below it.
    if (auto* t = o->getComponent<engine::Text>()) return t;
    return o->getComponentInChildren<engine::Text>(true);
}

engine::Image* fishImage(engine::GameObject* tile) {
    engine::GameObject* o = tile ? tile->findChild(kTileFish) : nullptr;
    return o ? o->getComponent<engine::Image>() : nullptr;
}

int savedFishesAvail() {
    return Prefs::get(SavedKeys::fishesAvail);
}

void setHappy(engine::GameObject* fish) {
    if (!fish) return;
    if (auto* a = fish->getComponent<engine::Animator>()) {
        a->setBool("Happy", true);
        a->setBool("Sad", false);
    }
}

}  // namespace

void UpgradeHandler::loadUnlocked() {
    // At least one entry is asked for, which keeps the write to unlocked[0] in onCreate within the
    // list.
    unlocked = Prefs::get(SavedKeys::vehicleBought, std::size_t(std::max(totalUpgrades, 1)));
}

void UpgradeHandler::onCreate() {
    instance_ = this;
    registerCommands();
    loadUnlocked();
    // Fish 0 is marked as owned and saved straight away, because later reloads replace the whole
    // list with the saved one and would otherwise drop the mark.
    unlocked[0] = true;
    Prefs::set(SavedKeys::vehicleBought, unlocked);
    selectUpgrade = 0;
    carousel_ = 0;
    for (int i = 0; i < int(upgrades.size()); ++i)
        if (engine::Text* label = priceLabel(upgrades[std::size_t(i)].get()))
            label->text = std::to_string(priceOf(i));
    // Runs after the loop so that it replaces the "0" just written on the first tile, whose price
    // is 0.
    if (!upgrades.empty())
        if (engine::Text* label = priceLabel(upgrades[0].get())) label->text = kFirstTileLabel;
    // Must happen before showTileFaces first runs, or the lock sprite would be captured as the
    // picture of a hidden fish.
    captureFishImages();
    if (hideWhenCreated) gameObject().setActive(false);
}

void UpgradeHandler::onDestroy() {
    // Cleared only if it still points here, so a page created later keeps its registration.
    if (instance_ == this) instance_ = nullptr;
}

void UpgradeHandler::registerCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    auto add = [&](const char* name, auto run) {
        ui->commands().add(
            std::string(kCommandPrefix) + name,
            [this, run](const engine::CommandCall& call) { run(*this, call); }, lifetime());
    };
    add("SelectFish", [](UpgradeHandler& h, const engine::CommandCall& call) {
        h.SelectFish(call.target ? call.target : call.source);
    });
    add("BuyChar", [](UpgradeHandler& h, const engine::CommandCall& call) {
        // A missing argument passes quietly as type 0; text that is not a number is logged and
        // also becomes 0.
        const auto type = call.argInt();
        if (!call.argument.empty() && !type)
            engine::logError(kCommandPrefix, "BuyChar: \"", call.argument, "\" is not a button type");
        h.BuyChar(type.value_or(0));
    });
    add("Next", [](UpgradeHandler& h, const engine::CommandCall&) { h.Next(); });
    add("Prev", [](UpgradeHandler& h, const engine::CommandCall&) { h.Prev(); });
    add("UnlockRandom", [](UpgradeHandler& h, const engine::CommandCall&) { h.UnlockRandom(); });
    add("ShowNewFish", [](UpgradeHandler& h, const engine::CommandCall&) { h.ShowNewFish(); });
    add("BackFromUpgrade", [](UpgradeHandler& h, const engine::CommandCall&) { h.BackFromUpgrade(); });
    add("ShowStore", [](UpgradeHandler& h, const engine::CommandCall&) { h.ShowStore(); });
    add("CloseMe", [](UpgradeHandler& h, const engine::CommandCall&) { h.CloseMe(); });
    add("Back", [](UpgradeHandler& h, const engine::CommandCall&) { h.Back(); });
}

void UpgradeHandler::captureFishImages() {
    fishImages.clear();
    for (auto& tile : upgrades) {
        engine::Image* image = fishImage(tile.get());
        // A tile without a picture adds an empty string rather than being skipped, which keeps
        // fishImages lined up with upgrades by index.
        fishImages.push_back(image ? image->sprite : std::string());
    }
}

void UpgradeHandler::onStart() {
    if (!fishPreview) return;
    for (engine::GameObject* fish : fishPreview->children()) setHappy(fish);
}

void UpgradeHandler::onEnable() {
    // Back to the earlier value when the page goes, so closing it over the pause page keeps the
    // level paused.
    pauseBeforeOpen_ = LevelPlayState::isPause;
    LevelPlayState::isPause = true;

    // The list is static and can be changed without this page, so it is read again before the
    // select button is drawn from it.
    loadUnlocked();
    engine::logInfo("totalAvail FIshes ", unlocked.size());
    showSelectButton();
    showPrice(selectUpgrade);
    if (fishImages.empty()) captureFishImages();
    showTileFaces();
    if (storeBtn) storeBtn->setActive(!inLevelScene());
}

void UpgradeHandler::onDisable() {
    // Leaving the page stops its sequences; a fish already paid for is still delivered.
    if (pending_ >= 0) {
        if (gameObject().isDestroyed()) {
            // The scene is going: save the fish and its choice, leave the level's objects alone.
            const int i = std::exchange(pending_, -1);
            // UnlockFish only touches the ownership list and its saved copy, so it can run while
            // the scene's objects are being destroyed; playFish would reach into the level.
            UnlockFish(i);
            FishesHandler::selectedFish = i;
        } else {
            // The effect is left out because it would start its sound and tweens on a page that is
            // closing.
            completeUnlock(pending_, false);
        }
    }
    LevelPlayState::isPause = pauseBeforeOpen_;
}

// Works in two passes: each tile first gets its own picture back, then the tiles past the revealed
// count are covered. A tile revealed since the last visit thus loses its lock. With a saved count
// of 3 and 9 tiles, tiles 0 to 3 show their fish and 4 to 8 show the lock.
void UpgradeHandler::showTileFaces() {
    for (int i = 0; i < int(upgrades.size()); ++i)
        if (engine::Image* image = fishImage(upgrades[std::size_t(i)].get()))
            if (i < int(fishImages.size())) image->sprite = fishImages[std::size_t(i)];
    const int n = savedFishesAvail();
    engine::logInfo("Fishes not avail from ", n);
    for (int i = n + 1; i < int(upgrades.size()); ++i)
        if (engine::Image* image = fishImage(upgrades[std::size_t(i)].get())) image->sprite = lockFish;
}

int UpgradeHandler::priceOf(int index) const {
    return index >= 0 && index < int(prices.size()) ? prices[std::size_t(index)] : 0;
}

void UpgradeHandler::showPrice(int index) {
    if (fishBuyPriceTxt) fishBuyPriceTxt->text = std::to_string(priceOf(index));
}

void UpgradeHandler::showSelectButton() {
    if (!selectBtn) return;
    const bool owned =
        selectUpgrade >= 0 && selectUpgrade < int(unlocked.size()) && unlocked[std::size_t(selectUpgrade)];
    selectBtn->setActive(owned);
}

// All fish are hidden before the index is checked, so an index outside the list leaves the preview
// empty.
void UpgradeHandler::showPreview(int index) {
    if (!fishPreview) return;
    const auto& fishes = fishPreview->children();
    for (engine::GameObject* fish : fishes) fish->setActive(false);
    if (index < 0 || index >= int(fishes.size())) return;
    fishes[std::size_t(index)]->setActive(true);
    if (auto* a = fishes[std::size_t(index)]->getComponent<engine::Animator>()) a->setBool("Happy", true);
}

void UpgradeHandler::SelectFish(engine::GameObject* tile) {
    if (!tile || !tile->parent()) {
        engine::logError(kCommandPrefix, "SelectFish: no tile given");
        return;
    }
    const auto& siblings = tile->parent()->children();
    // The tile's place among its siblings is taken as the fish index, so the strip must hold one
    // child per fish, in fish order.
    const int index = int(std::find(siblings.begin(), siblings.end(), tile) - siblings.begin());
    engine::logDesign("selected ", index, " fishesAvail ", Prefs::get(SavedKeys::fishesAvail, 1));
    // The saved count is itself a valid index: with 3 saved, fish 3 can be previewed and fish 4 is
    // ignored.
    if (index > savedFishesAvail()) return;
    if (index >= totalUpgrades) return;
    previewFish(index);
}

// selectUpgrade has to be set before showSelectButton, which reads it to decide whether the button
// is visible.
void UpgradeHandler::previewFish(int index) {
    showPreview(index);
    selectUpgrade = index;
    showSelectButton();
    if (index != 0) showPrice(index);
}

void UpgradeHandler::ShowNewFish() {
    // The saved count may run past the last fish: with 9 fish, a count of 12 previews fish 8.
    const int index = std::clamp(savedFishesAvail(), 0, totalUpgrades - 1);
    previewFish(index);
    // The page opens on it: the strip is there at once, not sliding.
    carousel_ = index;
    if (upgradeCamera) {
        // A slide still in progress would move the strip away again after the position is set. For
        // index 3 the strip lands at x = -2100.
        engine().tweens().killTweensOf(upgradeCamera.get());
        upgradeCamera->transform().setLocalPosition({-kCarouselStep * float(carousel_), 0});
    }
}

// The order of the checks matters. An owned fish is played before any purchase test, so it can't
// be charged for again, and the remaining guards all return before coins are touched.
void UpgradeHandler::BuyChar(int type) {
    const int i = selectUpgrade;
    const bool owned = i >= 0 && i < int(unlocked.size()) && unlocked[std::size_t(i)];
    engine::logInfo("Current char ", i, " isUnlocked ", owned ? "True" : "False");
    if (owned) {
        playFish(i);
        return;
    }
    if (i <= 0 || i >= totalUpgrades) return;
    // Already paid for, delivered on the next frame: a second press must not pay again.
    if (pending_ == i) return;
    // Only a revealed fish can be previewed, so only a revealed fish is for sale.
    if (i > savedFishesAvail()) return;
    const int price = priceOf(i);
    // Having exactly the price is enough: fish 1 costs 2000 and can be bought with 2000 coins,
    // leaving 0.
    if (StoreManager::GetCoins() >= price) {
        // The coins go now but ownership is saved only when the sequence completes; Unlock sets
        // pending_ at once to cover that gap.
        StoreManager::DeductCoins(price);
        Unlock(i, 0);
    } else {
        engine::logInfo(LogText::notEnoughCoins, type);
    }
}

void UpgradeHandler::Unlock(int i, float delay) {
    if (i < 0 || i >= totalUpgrades) {
        engine::logError(kCommandPrefix, "Unlock: no fish ", i);
        return;
    }
    // Set before the coroutine starts, so a page closed during the wait still knows which fish to
    // deliver.
    pending_ = i;
    startCoroutine(unlockSequence(i, delay));
}

engine::Task UpgradeHandler::unlockSequence(int i, float delay) {
    engine::logInfo("unlock ", i, " ", totalUpgrades);
    // Unscaled: the page may be open over a frozen level.
    if (delay > 0)
        co_await engine::wait::unscaledSeconds(delay);
    else
        co_await engine::wait::nextFrame();
    completeUnlock(i, true);
}

void UpgradeHandler::completeUnlock(int i, bool withEffect) {
    // Cleared first, so a disable that happens later does not deliver the same fish a second time.
    pending_ = -1;
    UnlockFish(i);
    if (withEffect) playUnlockEffect();
    // The bought fish plays (not whatever is previewed by now: it might not be owned).
    playFish(i);
    // Comes after UnlockFish because the button's visibility depends on the ownership just saved.
    showSelectButton();
}

void UpgradeHandler::playUnlockEffect() {
    EventSound::play(SoundClips::kFishUnlocked);
    engine::GameObject* fx = unlockEffect.get();
    if (!fx) return;
    auto& tweens = engine().tweens();
    // Tweens left from an earlier burst would work against the new one, and an old fade could hide
    // the effect halfway through.
    tweens.killTweensOf(fx);
    // Switched off and on so that the object is enabled afresh even if the last burst is still
    // showing.
    fx->setActive(false);
    fx->setActive(true);
    for (auto* particles : fx->getComponentsInChildren<engine::ParticleEffect>()) particles->play();
    fx->transform().setLocalScale({0.3f, 0.3f});
    tweens.scale(fx, 1.0f, kEffectGrowSeconds).setEase(engine::Ease::OutBack).setUnscaled();
    if (auto* image = fx->getComponent<engine::Image>()) {
        engine::Color c = image->color();
        // The previous burst faded the picture to 0, so it must be made opaque again before it is
        // shown.
        c.a = 1;
        image->setColor(c);
        engine::Ref<engine::GameObject> keep(fx);
        // The fade waits for the growth to end: 0.45 s of growing and 0.5 s of fading hide the
        // object 0.95 s after the start. The callback holds a Ref and tests it, since the effect
        // may be destroyed within that time.
        tweens.alpha(image, fx, 0, kEffectFadeSeconds)
            .setDelay(kEffectGrowSeconds)
            .setUnscaled()
            .onComplete([keep] {
                if (keep) keep->setActive(false);
            });
    }
}

void UpgradeHandler::playFish(int index) {
    // Stored before SetupFish is called, so the level's fish is set up with the new choice already
    // in place.
    FishesHandler::selectedFish = index;
    // The menu scene has no level: the choice waits in selectedFish for the next level.
    if (GameManager::instance())
        if (FishesHandler* handler = GameManager::instance()->fishDisplay.get()) handler->SetupFish();
}

void UpgradeHandler::UnlockFish(int i) {
    // Reloading first means that only entry i differs from what was saved, whatever the list in
    // memory held.
    loadUnlocked();
    if (i < 0 || i >= int(unlocked.size())) {
        engine::logError(kCommandPrefix, "UnlockFish: no fish ", i);
        return;
    }
    unlocked[std::size_t(i)] = true;
    Prefs::set(SavedKeys::vehicleBought, unlocked);
}

// Judges the list in memory as it stands, while IsAllUpgradesUnlocked reloads it first. An empty
// list counts as all unlocked.
bool UpgradeHandler::IsAllUnlocked() const {
    return std::all_of(unlocked.begin(), unlocked.end(), [](bool b) { return b; });
}

bool UpgradeHandler::IsAllUpgradesUnlocked() {
    loadUnlocked();
    return std::all_of(unlocked.begin(), unlocked.end(), [](bool b) { return b; });
}

// Gives an index, not a count: with only fish 0 and 3 owned the result is 3.
int UpgradeHandler::totalUnlocked() const {
    for (int i = int(unlocked.size()) - 1; i >= 0; --i)
        if (unlocked[std::size_t(i)]) return i;
    return 0;
}

std::vector<int> UpgradeHandler::otherOwnedFish() const {
    std::vector<int> out;
    // The smallest of the three limits wins. With 9 entries, 9 fish and a saved count of 3, the
    // scan ends before 4 and so covers fish 0 to 3; the + 1 is there because the fish at the saved
    // count is already revealed.
    const int last = std::min({int(unlocked.size()), totalUpgrades, savedFishesAvail() + 1});
    for (int i = 0; i < last; ++i)
        if (unlocked[std::size_t(i)] && i != FishesHandler::selectedFish) out.push_back(i);
    return out;
}

void UpgradeHandler::UnlockRandom() {
    const std::vector<int> choices = otherOwnedFish();
    // The random button is disabled in this case, but the command can also be called directly, and
    // a draw from an empty list would have no valid index.
    if (choices.empty()) {
        engine::logInfo("randomSelected: no other owned fish to pick");
        return;
    }
    const int index = choices[std::size_t(engine().random().range(0, int(choices.size())))];
    engine::logDesign("randomSelected ", index);
    previewFish(index);
    playFish(index);
}

void UpgradeHandler::Next() {
    // Clamped at both ends, so a press at the last tile keeps the index and only repeats the move
    // to the same place.
    carousel_ = std::clamp(carousel_ + 1, 0, totalUpgrades - 1);
    moveCarousel();
}

void UpgradeHandler::Prev() {
    carousel_ = std::clamp(carousel_ - 1, 0, totalUpgrades - 1);
    moveCarousel();
}

void UpgradeHandler::moveCarousel() {
    if (!upgradeCamera) return;
    auto& tweens = engine().tweens();
    tweens.killTweensOf(upgradeCamera.get());
    // The goal is worked out from the index, not from where the strip is now, so quick presses
    // that interrupt a slide add no drift: three presses from the start end at x = -2100.
    tweens.moveLocal(upgradeCamera.get(), {-kCarouselStep * float(carousel_), 0}, kCarouselSeconds)
        .setUnscaled();
}

void UpgradeHandler::onUpdate(float) {
    // The buttons are refreshed every frame, so code that changes the strip position, the
    // ownership or the playing fish need not update them itself.
    if (prevBtn) prevBtn->setInteractable(carousel_ > 0);
    if (nextBtn) nextBtn->setInteractable(carousel_ < totalUpgrades - 1);
    if (randomBtn) randomBtn->setInteractable(!otherOwnedFish().empty());
}

void UpgradeHandler::BackFromUpgrade() {
    if (UiHandler* screens = UiHandler::instance())
        screens->ShowPage(kBackPage, 0);
    else
        engine::logError(kCommandPrefix, "BackFromUpgrade: no screen controller");
}

void UpgradeHandler::Back() {
    UiHandler* screens = UiHandler::instance();
    // Without a screen controller the call falls through to BackFromUpgrade, which logs the error.
    if (screens && inLevelScene()) {
        // Page 4 of the level scene is the pause page; the level goes on from where it stood.
        screens->fishPages.CloseFishSelection();
        return;
    }
    BackFromUpgrade();
}

void UpgradeHandler::ShowStore() {
    UiHandler* screens = UiHandler::instance();
    if (!screens) {
        engine::logError(kCommandPrefix, "ShowStore: no level-flow controller");
        return;
    }
    // Recorded before the page changes, so the way back is already known when the store opens.
    screens->flow.pageBeforeStore = kCollectionPage;
    screens->ShowPage(kStorePage, 0);
}

void UpgradeHandler::CloseMe() {
    if (!blackScreen) return;
    // Only fades the black image to full opacity, in 0.1 s even while the level is frozen; the
    // page itself stays active.
    engine()
        .tweens()
        .alpha(blackScreen.get(), &blackScreen->gameObject(), 1, kBlackScreenSeconds)
        .setUnscaled();
}

}  // namespace game
