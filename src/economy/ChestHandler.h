#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The chest page: a grid of wobbling closed chests and three picks, one per key. A pick opens the
// chest, shows a prize of 100-490 coins, flies ten coins to the counter and credits the prize 2 s
// later. After the third credit the page offers a rewarded video for three more picks and shows its
// back button, which returns to the level-complete presentation.
//
// Each child of chestGrid is one chest: a Button and the children "coin icon", "Chest icon",
// "Chest selection" (images) and "prizeTxt" (text). The buttons reach it through the commands of
// ChestCommands, which lives on an object that is active while the page is hidden.
class ChestHandler : public engine::Component {
  public:
    // Picks per reset, one per key.
    static constexpr int kPicks = 3;
    // Prize = kPrizeStep * a whole number in kPrizeMinSteps..kPrizeMaxSteps, all equally likely.
    static constexpr int kPrizeStep = 10;
    static constexpr int kPrizeMinSteps = 10;
    static constexpr int kPrizeMaxSteps = 49;
    // Seconds from a pick to its credit.
    static constexpr float kCreditDelay = 2.0f;

    engine::Ref<engine::GameObject> chestGrid;
    // Instruction banner: shown on reset, hidden once a chest opens.
    engine::Ref<engine::GameObject> toHide;
    engine::Ref<engine::GameObject> watchVideoForKeys;
    engine::Ref<engine::GameObject> backBtn;
    // The children of chestGrid, taken again at every reset.
    std::vector<engine::Ref<engine::GameObject>> chests;
    // Sprites kept for content; nothing here reads them.
    std::string coins;
    std::string chest;
    // One key icon per pick; pick n shrinks icon n.
    std::vector<engine::Ref<engine::Image>> keys;
    engine::Ref<engine::Text> rewardTxt;
    // Copied into the opened chest; its particle effects are played.
    engine::TemplateRef effect;
    int chestsOpen = 0;
    int randChest = 0;
    // Flying coin (an image with an AudioPlayer); copies go under coinParent, else the page.
    engine::TemplateRef coinRef;
    engine::Ref<engine::GameObject> coinParent;
    engine::Ref<engine::GameObject> destinationPoint;

    // A pick of one chest (a child of chestGrid). A chest already opened, or a pick past the
    // third, is refused.
    void OpenChest(engine::GameObject* chestObject);
    // Asks for a rewarded video; a watched one resets the page for three more picks. Nothing
    // without an orchestrator; a failed or skipped video changes nothing.
    void WatchVideoToGetKeys();
    // Back to the level-complete presentation.
    void ShowLC();
    // The opening sequence on chest randChest, without counting a pick or touching the buttons.
    void OpenRandomChest();
    // Closed, wobbling chests, key icons back, no prize shown; also run on every activation.
    void InitChests();
    // Ten coins from chest randChest to destinationPoint.
    void CollectCoinAnimation();

    // Prizes won and not yet in the wallet.
    int pendingCredits() const { return int(owed_.size()); }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Task openChestSequence(int index);
    void settle(engine::GameObject* chestObject, bool interactable);
    void playEffectOn(engine::GameObject* chestObject);
    void clearEffects();

    struct OwedPrize {
        int ticket;
        int coins;
    };
    std::vector<OwedPrize> owed_;
    int nextTicket_ = 0;
    // Effect copies of this round, removed when the chests close again.
    std::vector<engine::Ref<engine::GameObject>> effects_;
};

}  // namespace game
