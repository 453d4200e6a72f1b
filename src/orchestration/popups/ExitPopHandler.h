#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The exit prompt: what the back key does when nothing on screen has a way back (the main menu,
// the loading bar, the level-complete page). With a connection (or an open web page) and an exit
// link it is the web view's exit page; otherwise this game's own exit popup, ExitInNoNet, whose
// back-key target closes it again. The one kept instance registers the prompt with the UI
// system's back-key route. Commands: "ExitPop.Yes", "ExitPop.No", "ExitPop.Open" (the prompt, for
// a page whose back key should ask to leave).
class ExitPopHandler : public engine::Component {
  public:
    static ExitPopHandler* instance() { return instance_; }

    engine::Ref<engine::GameObject> ExitInNoNet;
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> YesBtn;
    engine::Ref<engine::GameObject> NoBtn;
    bool isNativeExitOpened = false;

    // Opens the exit prompt of the moment: the web exit page or the game's own popup.
    void OpenExitPrompt();
    void YesClick();
    void NoClick();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline ExitPopHandler* instance_ = nullptr;

    void open();
    void close();
};

}  // namespace game
