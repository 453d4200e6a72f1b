#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

// The settings page: sound, music and vibration switches and a privacy-policy button. Each switch
// is an animator whose bool "isOn" draws it; its button flips the switch first (OnOrOff) and then
// applies what the switch now shows (OnOffSounds, OnOffMusic, OnOffVibration), so the apply
// operations read "isOn" as they find it.
//
// Content binds the buttons to the commands "Settings.OnOrOFF", "Settings.OnOffMuisc",
// "Settings.OnOffSounds", "Settings.OnOffVibration" (each taking the animator of the binding's
// target object, else of the button's own object) and "Settings.Privacypolicyclicked". The command
// names keep the spelling content has always used.
class Settings : public engine::Component {
  public:
    static constexpr std::string_view kIsOn = "isOn";
    static constexpr const char* kCommandPrefix = "Settings.";

    engine::Ref<engine::Animator> soundBtn;
    engine::Ref<engine::Animator> musicBtn;
    engine::Ref<engine::Animator> vibrationBtn;

    // Set by the session orchestrator while it lives, to open the privacy policy; empty, the
    // button does nothing.
    static inline std::function<void()> privacyPolicy;

    void OnOrOff(engine::Animator* animator);
    void OnOffMusic(engine::Animator* animator);
    void OnOffSounds(engine::Animator* animator);
    void OnOffVibration(engine::Animator* animator);
    void PrivacyPolicyClicked();

    // The switch states the page shows on becoming active.
    void showSwitches();

  protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate(float dt) override;
    void onLateUpdate(float dt) override;

  private:
    void registerCommands();
    void showAgainIfPending();

    // An animator enabled after this page (a switch below it, in the same activation) starts
    // from its defaults; the states are set again before it next checks its transitions.
    bool showPending_ = false;
};

}  // namespace game
