#pragma once
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PageSwitcher;

// What the screen controller shows around a level in play: the level label, the stars and keys
// as they are won, the screen fade with the boss intro, the fish button, the running score and
// the sound buttons. Its sequences and delayed calls run on the controller that owns it.
class InLevelDisplay {
  public:
    // `pages` gives the sound player; `texts` are the controller's result texts ([0] the score).
    InLevelDisplay(engine::Component& owner, const PageSwitcher& pages,
                   const std::vector<engine::Ref<engine::Text>>& texts);

    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> lcLevelNumTxt;
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<engine::Ref<engine::GameObject>> keys;
    engine::Ref<engine::GameObject> FishBtn;
    // Flying key; copies go under the root of keyOrgPoint.
    engine::TemplateRef keyRef;
    engine::Ref<engine::GameObject> keyOrgPoint;
    // Kept for content; the fade is the animator's.
    engine::Ref<engine::Image> fadeScreen;
    engine::Ref<engine::Animator> fadeAnimator;
    // The next fade-in shows bossIntro for a while (a boss cycle has just ended).
    bool showBossIntro = false;
    engine::Ref<engine::GameObject> bossIntro;
    // Shown while sound plays, and soundOff while muted.
    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;

    // "LEVEL n" on the display and on the level-complete page.
    void showLevelLabel(const std::string& label);
    // No star won yet: the display's stars hidden.
    void HideStars();
    void ShowStoredKeys();
    void ShowStar(int index);
    void FadeInGame();
    void FadeOutGame();
    void HideBossIntro();
    void ShowFishBtn(bool shown);
    // A copy of the key template appears over the fish and flies to key icon `index`.
    void CollectAKey(int index);
    void ShowScoreIngame(const std::string& score);

    // Sound and music on or off through the sound player, then the buttons refreshed.
    void SoundOn();
    void SoundOff();
    void CheckSoundBtn();

    static constexpr double kBossIntroSeconds = 2.0;

  private:
    engine::Task collectKeyRoutine(int index);

    engine::Component& owner_;
    const PageSwitcher& pages_;
    const std::vector<engine::Ref<engine::Text>>& texts_;
};

}  // namespace game
