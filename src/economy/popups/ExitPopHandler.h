#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The back key: with a connection (or an open web page) and an exit link, the web view's exit page
// takes it; otherwise it opens or closes this game's own exit popup. Its object stays active to read
// the key; ExitInNoNet is the popup that shows. Commands: "ExitPop.Yes", "ExitPop.No".
class ExitPopHandler : public engine::Component {
  public:
    static inline ExitPopHandler* instance = nullptr;

    engine::Ref<engine::GameObject> ExitInNoNet;
    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> YesBtn;
    engine::Ref<engine::GameObject> NoBtn;
    bool isNativeExtiOpened = false;

    // What one back-key press does.
    void BackPressed();
    void YesClick();
    void NoClick();

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    void open();
    void close();
};

}  // namespace game
