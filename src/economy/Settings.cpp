/*
 * Connects the settings page's buttons to the sound, music and vibration state, and draws the
 * switches from that state when the page appears. An animator's bool is the hand-over point: one
 * command flips it and a separate one reads and applies it, so the flip has to run first. Commands
 * are registered once at creation. The drawing runs on enable and again in the first update or
 * late update that follows.
 */
#include "economy/Settings.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "feedback/SoundManager.h"
#include "feedback/Vibration.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace game {

namespace {

bool isOn(engine::Animator& animator) {
    return animator.getBool(Settings::kIsOn);
}

// The switch a command works on: the binding's target, else the pressed button's object.
engine::Animator* switchOf(const engine::CommandCall& call) {
    // The target is tried before the source, and an object without an animator is passed over, so
    // a target that lacks one still falls back to the pressed button.
    for (engine::GameObject* o : {call.target, call.source})
        if (o)
            if (auto* a = o->getComponent<engine::Animator>()) return a;
    return nullptr;
}

}  // namespace

void Settings::onCreate() {
    registerCommands();
}

void Settings::registerCommands() {
    auto* ui = engine::UiSystem::of(engine());
    if (!ui) return;
    auto add = [&](const char* name, void (Settings::*op)(engine::Animator*)) {
        ui->commands().add(
            std::string(kCommandPrefix) + name,
            [this, op, name](const engine::CommandCall& call) {
                engine::Animator* a = switchOf(call);
                // The null animator is still passed on. Each of the four operations returns at
                // once on null, so a bad binding costs a log line and changes no setting.
                if (!a)
                    engine::logError("Settings.", name, ": no switch animator on the button or its target");
                (this->*op)(a);
            },
            lifetime());
    };
    add("OnOrOFF", &Settings::OnOrOff);
    add("OnOffMuisc", &Settings::OnOffMusic);
    add("OnOffSounds", &Settings::OnOffSounds);
    add("OnOffVibration", &Settings::OnOffVibration);
    ui->commands().add(
        std::string(kCommandPrefix) + "Privacypolicyclicked",
        [this](const engine::CommandCall&) { PrivacyPolicyClicked(); }, lifetime());
}

void Settings::OnOrOff(engine::Animator* animator) {
    if (!animator) return;
    animator->setBool(kIsOn, !isOn(*animator));
}

void Settings::OnOffMusic(engine::Animator* animator) {
    if (!animator) return;
    const bool on = isOn(*animator);
    if (SoundManager* sm = SoundManager::instance()) {
        on ? sm->EnableMusic() : sm->DisableMusic();
    } else {
        // No player in this scene: keep the choice for the next one.
        SoundManager::musicMuted = !on;
    }
}

void Settings::OnOffSounds(engine::Animator* animator) {
    if (!animator) return;
    const bool on = isOn(*animator);
    if (SoundManager* sm = SoundManager::instance()) {
        on ? sm->EnableSounds() : sm->DisableSounds();
    } else {
        SoundManager::soundMuted = !on;
    }
}

void Settings::OnOffVibration(engine::Animator* animator) {
    if (!animator) return;
    if (isOn(*animator)) {
        // Saved before the buzz, so the preference already reads as on when Vibrate is called.
        Prefs::set(SavedKeys::vibration, true);
        Vibration::Vibrate(Vibration::kShortMilliseconds);
    } else {
        Prefs::set(SavedKeys::vibration, false);
    }
}

void Settings::PrivacyPolicyClicked() {
    if (privacyPolicy) privacyPolicy();
}

void Settings::showSwitches() {
    // The sound and music flags store "muted", the opposite of what a switch draws, hence the
    // negation; vibration is stored as "on".
    if (soundBtn) soundBtn->setBool(kIsOn, !SoundManager::soundMuted);
    if (musicBtn) musicBtn->setBool(kIsOn, !SoundManager::musicMuted);
    if (vibrationBtn) vibrationBtn->setBool(kIsOn, Prefs::get(SavedKeys::vibration));
}

void Settings::onEnable() {
    showSwitches();
    showPending_ = true;
}

// Runs from both update and late update. Whichever comes first after an enable clears the flag, so
// the switches are redrawn once per activation and not every frame.
void Settings::showAgainIfPending() {
    if (!showPending_) return;
    showPending_ = false;
    showSwitches();
}

void Settings::onUpdate(float) {
    showAgainIfPending();
}

void Settings::onLateUpdate(float) {
    showAgainIfPending();
}

}  // namespace game
