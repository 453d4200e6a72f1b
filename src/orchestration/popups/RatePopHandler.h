#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "orchestration/AdManagerHooks.h"
#include "orchestration/PopupCanvas.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The rate prompt: five stars, then the rate button (4 or 5 stars, to the store page) or the
// thank-you button. Closing it runs the orchestrator's pending after-rate continuation.
// Commands: "RatePop.Star(n)" (1-5), "RatePop.Rate", "RatePop.ThankYou", "RatePop.Close".
class RatePopHandler : public engine::Component, public ClosablePopup {
  public:
    static RatePopHandler* instance() { return instance_; }
    static constexpr int kStars = 5;
    // From this many stars the player is sent to the store page; fewer get the thank-you.
    static constexpr int kStarsToRate = 4;

    engine::Ref<engine::GameObject> PopUp;
    std::vector<engine::Ref<engine::GameObject>> FillStars;
    engine::Ref<engine::GameObject> RateBtn;
    engine::Ref<engine::GameObject> ThankYouBtn;
    engine::Ref<engine::Text> Desc;

    // RateSuccessCallBack: raised when the player rated or thanked.
    using RateSuccessCheck = std::function<void()>;
    static int subscribeRateSuccess(RateSuccessCheck fn);
    static void unsubscribeRateSuccess(int id);
    static void raiseRateSuccess();

    void Open();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
    void Close();
    void closePopup() override;

    int chosenStars() const { return stars_; }

  protected:
    void onCreate() override;
    void onDestroy() override;

  private:
    static inline RatePopHandler* instance_ = nullptr;

    int stars_ = 0;
};

}  // namespace game
