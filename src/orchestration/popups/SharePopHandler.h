#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The share prompt; its close button springs in 2.5 s after it opens.
// Commands: "SharePop.Share", "SharePop.Close".
class SharePopHandler : public engine::Component {
  public:
    static SharePopHandler* instance() { return instance_; }
    static constexpr float kCloseDelay = 2.5f;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::Text> Desc;

    void Open();
    void ShareClick();
    void Close();

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline SharePopHandler* instance_ = nullptr;
};

// The orchestrator's share operation, FacebookShare(0); logs when there is none.
void shareGame();

}  // namespace game
