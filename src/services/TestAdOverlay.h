#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/AdNetwork.h"
#include "services/FullScreenAd.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// Draws the local test networks' ads: a full-screen canvas above every other one that captures
// input while it is up, with "Test ad", the network's name and a sample advert. An interstitial gets
// its close button after the network's delay; a rewarded video counts down and pays only when it
// reaches zero, and its close button ends it early without the reward. While an ad is up it holds
// the game as a full-screen ad (FullScreenAd: game time stopped, sound muted); its own time is the
// unscaled clock.
//
// The UI is built in code (no content file): the app makes one, kept across scenes, with create().
class TestAdOverlay : public engine::Component, public platform::AdPresenter {
  public:
    // Draws above every page and popup.
    static constexpr int kSortingOrder = 30000;

    // A root object "TestAds", kept across scene loads, holding the overlay.
    static TestAdOverlay* create(engine::World& world);

    bool showInterstitial(const std::string& networkName, double closeAfterSeconds,
                          std::function<void()> onClose) override;
    bool showRewarded(const std::string& networkName, double countdownSeconds,
                      std::function<void()> onFinished, std::function<void()> onClosedEarly) override;
    bool isShowing() const override { return mode_ != Mode::Hidden; }

    // Whole seconds left on the rewarded countdown, as shown (0 when none).
    int secondsLeft() const;
    bool closeButtonShown() const;

  protected:
    void onCreate() override;
    void onUpdate(float dt) override;
    void onDestroy() override;

  private:
    enum class Mode { Hidden, Interstitial, Rewarded };

    void build();
    void open(Mode mode, const std::string& networkName);
    void hide();
    void closePressed();
    void refreshCountdown();

    Mode mode_ = Mode::Hidden;
    double elapsed_ = 0;
    double closeAfter_ = 0;
    double countdown_ = 0;
    std::function<void()> onClose_;
    std::function<void()> onFinished_;
    std::function<void()> onClosedEarly_;
    FullScreenAd fullScreen_;

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
    engine::Text* network_ = nullptr;
    engine::Text* kind_ = nullptr;
    engine::Text* countdownText_ = nullptr;
    engine::Text* closeLabel_ = nullptr;
};

}  // namespace game
