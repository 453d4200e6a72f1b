#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The first-launch page: terms and privacy consent, a gift button, and a decline that leaves the
// game. It comes back at every start (and after the gift) until the player accepts.
// Commands: "WelcomePage.Accept", "WelcomePage.Claim", "WelcomePage.Decline", "WelcomePage.Terms",
// "WelcomePage.Privacy".
class WelcomePageHandler : public engine::Component {
  public:
    static WelcomePageHandler* instance() { return instance_; }

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::Button> ClaimBtn;
    engine::Ref<engine::Text> Desc;

    void Open();
    void Acceptbuttonclicked();
    void claimBtnClick();
    void Close();
    void Closeappclicked();
    void Termsbuttonclicked();
    void Privacypolicyclicked();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline WelcomePageHandler* instance_ = nullptr;
};

// Leaves the game through the phone bridge (the activity to the back, then finished).
void leaveGame();

}  // namespace game
