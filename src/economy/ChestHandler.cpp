/*
 * Runs a round of chest picking: it resets the grid whenever the page is enabled, lets the player
 * open kPicks chests and puts the prizes in the wallet. OpenChest() checks and counts a pick, then
 * openChestSequence() shows the prize, records it in owed_ and pays it after kCreditDelay seconds.
 * If the page is disabled during that wait, onDisable() pays what owed_ still holds. After the
 * last payment the player can watch a video, which leads back to InitChests() for another round,
 * or move on through ShowLC().
 */
#include "economy/ChestHandler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/EventSound.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "levelplay/GameManager.h"
#include "levelplay/Orchestrator.h"
#include "screens/AudioPlayer.h"
#include "screens/UiHandler.h"
#include "state/ChestKeys.h"
#include "state/LogText.h"
#include "wallet/StoreManager.h"

namespace game {

namespace {

constexpr const char* kCoinIcon = "coin icon";
constexpr const char* kChestIcon = "Chest icon";
constexpr const char* kSelection = "Chest selection";
constexpr const char* kPrizeText = "prizeTxt";

constexpr float kWobbleScale = 1.2f;
constexpr int kFlyingCoins = 10;
constexpr float kCoinSpread = 5;

// Switches the Image component and leaves the child object active; a chest without that child or
// image is skipped silently.
void showImage(engine::GameObject* chest, const char* child, bool on) {
    if (engine::GameObject* o = chest->findChild(child))
        if (auto* image = o->getComponent<engine::Image>()) image->setEnabled(on);
}

void setPrizeText(engine::GameObject* chest, const std::string& text) {
    if (engine::GameObject* o = chest->findChild(kPrizeText))
        if (auto* label = o->getComponent<engine::Text>()) label->text = text;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// A point inside a ball of radius r, seen from the front.
engine::Vec2 insideBall(engine::Random& random, float r) {
    // Draws points in the cube until one falls inside the unit ball, then drops z, so the results
    // crowd towards the centre. For example (0.6, 0.6, 0.6) sums to 1.08 and is drawn again, while
    // (0.6, 0, 0.5) sums to 0.61 and gives (3, 0) for r = 5.
    for (;;) {
        const float x = random.range(-1.0f, 1.0f), y = random.range(-1.0f, 1.0f),
                    z = random.range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1) return engine::Vec2{x, y} * r;
    }
}

}  // namespace

void ChestHandler::onEnable() {
    InitChests();
}

void ChestHandler::onDisable() {
    // Leaving the page stops the sequences; a prize already won is still paid, once.
    auto owed = std::exchange(owed_, {});
    // owed_ was emptied before this loop, so a second call finds nothing left to pay.
    for (const OwedPrize& p : owed) StoreManager::AddCoins(p.coins, 1);
}

void ChestHandler::InitChests() {
    setActive(toHide, true);
    setActive(backBtn, false);
    // The offer belongs to a finished round only.
    setActive(watchVideoForKeys, false);
    if (rewardTxt) rewardTxt->text.clear();
    clearEffects();

    // The list follows the order of the grid's children, and a chest's index here is what
    // randChest and openChestSequence() use. Rebuilding it makes earlier indices meaningless.
    chests.clear();
    if (chestGrid)
        for (engine::GameObject* child : chestGrid->children()) chests.emplace_back(child);
    chestsOpen = 0;

    auto& random = engine().random();
    auto& tweens = engine().tweens();
    for (auto& ref : chests) {
        engine::GameObject* c = ref.get();
        if (!c) continue;
        // Must come before the wobble starts below: settle() kills every tween of the chest and
        // would end the new one too. It also restores scale 1, from which the wobble grows.
        settle(c, true);
        showImage(c, kCoinIcon, false);
        showImage(c, kChestIcon, true);
        showImage(c, kSelection, false);
        setPrizeText(c, "");
        // The random duration lets the chests drift out of step with each other.
        tweens.scale(c, kWobbleScale, random.range(1.0f, 1.2f))
            .setLoops(-1, engine::LoopType::Yoyo)
            .setEase(engine::Ease::InBounce);
    }
    engine::logDesign(LogText::randomChest, randChest);
    for (auto& key : keys)
        if (key) {
            // openChestSequence() shrinks a used key to nothing. Its tween has to go first, or one
            // still running would overwrite the restored scale.
            tweens.killTweensOf(&key->gameObject());
            key->gameObject().transform().setLocalScale({1, 1});
        }
}

// Puts a chest at rest, at scale 1 and with no tweens, and sets whether it can be tapped.
// OpenChest() relies on that flag to refuse a chest that was already opened.
void ChestHandler::settle(engine::GameObject* chestObject, bool interactable) {
    if (auto* button = chestObject->getComponent<engine::Button>()) button->setInteractable(interactable);
    chestObject->transform().setLocalScale({1, 1});
    engine().tweens().killTweensOf(chestObject);
}

void ChestHandler::OpenChest(engine::GameObject* chestObject) {
    if (!chestObject) {
        engine::logError("ChestHandler.OpenChest: no chest given");
        return;
    }
    // chestObject is not null here, so a reference whose object is gone cannot match it.
    const auto it = std::find_if(chests.begin(), chests.end(),
                                 [chestObject](const auto& ref) { return ref.get() == chestObject; });
    if (it == chests.end()) {
        engine::logError("ChestHandler.OpenChest: ", chestObject->name(), " is not a chest of the grid");
        return;
    }
    // Each pick is final and there are three: a tap that reaches here anyway (a command run by
    // hand) must not pay a fourth prize or open a chest twice.
    auto* button = chestObject->getComponent<engine::Button>();
    if (chestsOpen >= kPicks || (button && !button->interactable())) return;

    randChest = int(it - chests.begin());
    engine::logDesign(LogText::chestOpened(chestObject->name(), chestsOpen));
    startCoroutine(openChestSequence(randChest));

    // Raised after the log call above, so the first pick is logged with count 0 and the third with
    // 2.
    ++chestsOpen;
    settle(chestObject, false);
    // After the last pick the unopened chests stop wobbling and can no longer be tapped.
    if (chestsOpen >= kPicks)
        for (auto& ref : chests)
            if (ref) settle(ref.get(), false);
}

void ChestHandler::OpenRandomChest() {
    startCoroutine(openChestSequence(randChest));
}

engine::Task ChestHandler::openChestSequence(int index) {
    // The index is checked before use, since the grid may be empty or the chest already destroyed.
    if (index < 0 || index >= int(chests.size()) || !chests[std::size_t(index)]) co_return;
    engine::GameObject* c = chests[std::size_t(index)].get();

    setActive(toHide, false);
    ChestKeys::removeKeys();
    if (chestsOpen >= 0 && chestsOpen < int(keys.size()) && keys[std::size_t(chestsOpen)]) {
        engine::GameObject* key = &keys[std::size_t(chestsOpen)]->gameObject();
        engine().tweens().scale(key, 0.0f, 1.0f).setEase(engine::Ease::InOutCubic);
    }
    EventSound::play(SoundClips::kChestOpens);
    showImage(c, kCoinIcon, true);
    showImage(c, kChestIcon, false);
    showImage(c, kSelection, true);

    // Drawn once, as a whole multiple of kPrizeStep; the labels, the owed_ entry and the payment
    // all use this same number.
    const int prize = kPrizeStep * engine().random().range(kPrizeMinSteps, kPrizeMaxSteps + 1);
    const std::string shown = std::to_string(prize);
    setPrizeText(c, shown);
    playEffectOn(c);
    if (rewardTxt) rewardTxt->text = shown;
    CollectCoinAnimation();

    // The debt is recorded before the wait, so that onDisable() can pay it if the page closes
    // meanwhile. The ticket tells entries apart: two chests may win the same amount, and removing
    // by amount would drop both debts.
    const int ticket = nextTicket_++;
    owed_.push_back({ticket, prize});
    co_await engine::wait::seconds(kCreditDelay);
    // The entry is removed before the coins are added, so onDisable() cannot pay this prize again.
    std::erase_if(owed_, [ticket](const OwedPrize& p) { return p.ticket == ticket; });
    StoreManager::AddCoins(prize, 1);

    // With quick taps an earlier sequence may credit after the third pick; the round is over only
    // when its last prize is in the wallet.
    if (chestsOpen >= kPicks && owed_.empty()) {
        setActive(watchVideoForKeys, true);
        setActive(backBtn, true);
    }
    co_await engine::wait::seconds(1.0);
}

void ChestHandler::playEffectOn(engine::GameObject* chestObject) {
    if (effect.empty()) return;
    engine::GameObject* copy = effect.instantiate(world(), chestObject);
    if (!copy) return;
    copy->transform().setLocalPosition({1, 1});
    copy->setActive(true);
    for (auto* particles : copy->getComponentsInChildren<engine::ParticleEffect>()) particles->play();
    // Remembered so that clearEffects() can remove the copy when the next round is set up.
    effects_.emplace_back(copy);
}

void ChestHandler::clearEffects() {
    for (auto& copy : effects_)
        if (copy) world().destroy(copy.get());
    effects_.clear();
}

// Only the show: coins burst out around the chest at randChest and fly to destinationPoint. The
// wallet is credited by openChestSequence(), so returning early here costs the player nothing.
void ChestHandler::CollectCoinAnimation() {
    if (coinRef.empty() || randChest < 0 || randChest >= int(chests.size()) ||
        !chests[std::size_t(randChest)])
        return;
    const engine::Vec2 origin = chests[std::size_t(randChest)]->transform().position();
    // Without a coinParent the coins become children of the page itself.
    engine::GameObject* parent = coinParent ? coinParent.get() : &gameObject();
    auto& random = engine().random();
    auto& tweens = engine().tweens();
    const bool sound = SoundManager::instance() && !SoundManager::soundMuted;
    for (int k = 0; k < kFlyingCoins; ++k) {
        engine::GameObject* coin = coinRef.instantiate(world(), parent);
        if (!coin) break;
        coin->setActive(true);
        coin->transform().setPosition(origin + insideBall(random, kCoinSpread));
        // The prefab's own scale is read before it is set to zero, because it is the size the coin
        // grows back to.
        const engine::Vec2 size = coin->transform().localScale();
        coin->transform().setLocalScale({0, 0});
        tweens.scale(coin, size, random.range(0.25f, 0.6f));
        // The flight starts 0.5 to 0.9 s after the burst and lasts 1 s, so it ends by 1.9 s; the
        // fade below runs from 1 s to 2 s.
        if (destinationPoint)
            tweens.move(coin, destinationPoint->transform().position(), 1.0f)
                .setDelay(random.range(0.4f, 0.8f) + 0.1f)
                .setEase(engine::Ease::InBack);
        if (auto* image = coin->getComponent<engine::Image>())
            tweens.alpha(image, coin, 0, 1.0f).setDelay(1.0f);
        // The sounds are staggered: coin 0 plays at 1.2 s and coin 9 at 1.2 + 9 * 0.12 = 2.28 s.
        if (sound)
            if (auto* audio = coin->getComponent<AudioPlayer>()) audio->PlayDelayed(1.2f + 0.12f * float(k));
        // The 2.5 s lifetime must stay longer than the fade and the start of the last sound; more
        // coins or longer delays need a larger value.
        world().destroy(coin, 2.5);
    }
}

void ChestHandler::WatchVideoToGetKeys() {
    Orchestrator* orchestrator = Orchestrator::instance();
    if (!orchestrator) return;
    // The callback keeps a Ref instead of this, because the handler may be destroyed before the
    // video reports back.
    engine::Ref<ChestHandler> self(this);
    orchestrator->ShowRewardVideoWithCallback([self](bool watched) {
        // A video that ends after the page is gone has nothing to reset.
        if (!watched || !self) return;
        setActive(self->watchVideoForKeys, false);
        self->InitChests();
    });
}

void ChestHandler::ShowLC() {
    // One tap, one presentation.
    setActive(backBtn, false);
    setActive(watchVideoForKeys, false);
    GameManager* level = GameManager::instance();
    if (level)
        level->ShowLevelCompletePage();
    else
        engine::logError("ChestHandler.ShowLC: no level controller");
    // The level-complete page hides the pages of the screen controller; a chest page placed
    // outside its list (or with nothing to go back to) hides itself.
    UiHandler* ui = UiHandler::instance();
    // The page counts as listed when one of the screen controller's pages is this very object;
    // without a controller it is not.
    const bool listed = ui && std::any_of(ui->pageSwitch.pages.begin(), ui->pageSwitch.pages.end(),
                                          [this](const auto& page) { return page.get() == &gameObject(); });
    // With no level controller nothing else would hide the page, so it closes even when listed.
    if (!listed || !level) gameObject().setActive(false);
}

}  // namespace game
