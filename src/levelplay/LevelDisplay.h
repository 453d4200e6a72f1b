#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

// What level play tells the in-level display and the result pages: the level's number, its stars
// and keys, the screen fade, the fish button and the page that follows a result. The screens
// implement it, so level play never names them. The display of the current scene registers itself
// while it lives (instance()); the level controller also holds the one its scene names.
class LevelDisplay : public engine::Component {
  public:
    // The display of the current scene, or null.
    static LevelDisplay* instance() { return instance_; }

    // "LEVEL n" on the in-level display and the level-complete page.
    virtual void showLevelLabel(const std::string& label) = 0;
    virtual void HideStars() = 0;
    virtual void ShowStoredKeys() = 0;
    // Star index (0-2) lights up on the in-level display.
    virtual void ShowStar(int index) = 0;
    virtual void FadeInGame() = 0;
    virtual void FadeOutGame() = 0;
    virtual void ShowFishBtn(bool shown) = 0;
    // Key index flies to its slot.
    virtual void CollectAKey(int index) = 0;

    // A lost level: the pre-fail panel with its continue, or the fail page after delay.
    virtual void Fail() = 0;
    virtual void FailWithoutContinue(float delay) = 0;

    // The result pages: a page by index after delay (a later frame at 0), the level-complete
    // sequence, and the complete page's boss and chest buttons.
    virtual void ShowPage(int index, float delay) = 0;
    virtual void ShowScores() = 0;
    virtual void showResultButtons(bool bossLevel, bool chest) = 0;
    // Writes text into the named object's text on a page; nothing when either is missing.
    virtual void setPageText(int page, std::string_view object, const std::string& text) = 0;

  protected:
    static void setInstance(LevelDisplay* display);
    // Clears only when it is the registered one.
    static void clearInstance(const LevelDisplay* display);

  private:
    static inline LevelDisplay* instance_ = nullptr;
};

}  // namespace game
