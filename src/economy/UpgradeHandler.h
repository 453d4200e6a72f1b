#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The fish collection page: a carousel of fish tiles, a large preview of the fish looked at, its
// price and a select/buy button. Fish 0 is owned from the start; fish i is revealed once the saved
// "_fishesAvail" reaches i and is then bought with coins. Ownership is saved under "vehicleBought";
// the fish that plays (FishesHandler::selectedFish) is not saved, so every run starts with fish 0.
//
// Button commands, registered when the page is made:
//   "UpgradeHandler.SelectFish"       the tile is the binding's target, else the button's object
//   "UpgradeHandler.BuyChar(type)"    type only goes into the log line
//   "UpgradeHandler.Next", "UpgradeHandler.Prev", "UpgradeHandler.UnlockRandom",
//   "UpgradeHandler.ShowNewFish"      the new-fish panel's button, before it opens the page
//   "UpgradeHandler.BackFromUpgrade", "UpgradeHandler.ShowStore", "UpgradeHandler.CloseMe",
//   "UpgradeHandler.Back"             the page's back button: BackFromUpgrade in the menu scene,
//                                     the screen controller's CloseFishSelection in the level scene
class UpgradeHandler : public engine::Component {
  public:
    static constexpr const char* kCommandPrefix = "UpgradeHandler.";
    static constexpr int kTotalUpgrades = 9;
    // Canvas pixels the carousel moves per arrow press.
    static constexpr float kCarouselStep = 700;
    static constexpr float kCarouselSeconds = 1;
    static constexpr float kBlackScreenSeconds = 0.1f;
    // Page indices of the menu scene.
    static constexpr int kBackPage = 4;
    static constexpr int kCollectionPage = 5;
    static constexpr int kStorePage = 6;

    // Owned fish, as last loaded or saved.
    static inline std::vector<bool> unlocked;
    static UpgradeHandler* instance() { return instance_; }
    // The fish shown in the preview: the one BuyChar selects or buys.
    static inline int selectUpgrade = 0;
    static inline int totalUpgrades = kTotalUpgrades;

    // Sprite shown on the tile of a fish not yet revealed.
    std::string lockFish;
    // The tiles' own pictures, captured from the tiles when the page is made.
    std::vector<std::string> fishImages;
    std::vector<int> prices{0, 2000, 2500, 4000, 5000, 6000, 8000, 10000, 12000, 13000, 15000, 18000, 20000};
    // Shown and played when a fish is bought: its particle effects play and its picture bursts.
    engine::Ref<engine::GameObject> unlockEffect;
    engine::Ref<engine::Image> blackScreen;
    // The strip of tiles the arrows move.
    engine::Ref<engine::GameObject> upgradeCamera;
    // One tile per fish, in fish order; each has children "FishPrice" (text) and "Fish" (image).
    std::vector<engine::Ref<engine::GameObject>> upgrades;
    engine::Ref<engine::Button> prevBtn;
    engine::Ref<engine::Button> nextBtn;
    // Takes taps while there is another owned fish to pick.
    engine::Ref<engine::Button> randomBtn;
    engine::Ref<engine::Text> fishBuyPriceTxt;
    // Visible only while the previewed fish is owned.
    engine::Ref<engine::GameObject> selectBtn;
    // One child per fish, in fish order, each with an animator ("Happy", "Sad").
    engine::Ref<engine::GameObject> fishPreview;
    // The store button: the store page exists in the menu scene only.
    engine::Ref<engine::GameObject> storeBtn;
    // The page hides itself once made, so its commands exist before it is first shown.
    bool hideWhenCreated = false;

    // Previews the fish of a tile (a child of the tile strip). A hidden fish is ignored.
    void SelectFish(engine::GameObject* tile);
    // Selects the previewed fish when owned, else buys it when the coins reach its price.
    void BuyChar(int type);
    void Next();
    void Prev();
    // Another owned fish, picked at random, plays and is previewed; nothing is bought or saved.
    // With a single owned fish there is none to pick.
    void UnlockRandom();
    // Previews the newest revealed fish (the saved "_fishesAvail") with the strip on it.
    void ShowNewFish();
    void BackFromUpgrade();
    void ShowStore();
    void CloseMe();
    void Back();

    // The purchase sequence: after `delay` seconds (0: the next frame) fish i is owned and plays.
    void Unlock(int i, float delay);
    // Reloads the ownership, sets entry i and saves; no coins change.
    static void UnlockFish(int i);
    bool IsAllUnlocked() const;
    static bool IsAllUpgradesUnlocked();
    // Highest owned index, 0 when none.
    int totalUnlocked() const;
    // Reloads `unlocked` from the saved text, one entry per fish.
    static void loadUnlocked();

    // Where the arrows have moved the strip, 0 .. totalUpgrades - 1.
    int carouselIndex() const { return carousel_; }
    // A bought fish whose unlock has not run yet.
    bool unlockPending() const { return pending_ >= 0; }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate(float dt) override;
    void onDisable() override;
    void onDestroy() override;

  private:
    static inline UpgradeHandler* instance_ = nullptr;

    void registerCommands();
    void captureFishImages();
    void showTileFaces();
    void showPreview(int index);
    // The preview, the buttons and the price follow fish `index`.
    void previewFish(int index);
    // Owned and revealed fish other than the playing one: what the random button picks from.
    std::vector<int> otherOwnedFish() const;
    void showSelectButton();
    void showPrice(int index);
    int priceOf(int index) const;
    void moveCarousel();
    // Saves fish i as owned and makes it the playing fish.
    void completeUnlock(int i, bool withEffect);
    void playUnlockEffect();
    static void playFish(int index);
    engine::Task unlockSequence(int i, float delay);

    int carousel_ = 0;
    int pending_ = -1;
    bool pauseBeforeOpen_ = false;
};

}  // namespace game
