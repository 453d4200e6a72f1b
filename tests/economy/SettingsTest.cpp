/*
 * Tests the settings page on objects built in code, not loaded from a scene. A click on a switch
 * runs two bound commands: one flips the animator's isOn, the other applies the choice to
 * SoundManager's static mute flags or to the saved vibration key. The tests then compare the
 * animator, the flags, the sources of a real SoundManager, the fake vibrator and the saved store.
 * A mute flag is the opposite of its switch, while vibration has the same sense. Tests step a
 * frame after making a page, before they read or click its switches.
 */
#include <gtest/gtest.h>

#include "economy/Settings.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "state/SavedKeys.h"
#include "support/SoundTestSupport.h"

namespace economy_test {
namespace {

using game::Settings;
using game::SoundManager;
using Kind = platform::FakeVibrator::Kind;

// A switch: "isOn" (off by default, as an animator starts) drives states Off and On.
engine::AnimatorController switchMachine() {
    engine::AnimatorController c;
    c.parameters = {{"isOn", engine::AnimatorParameterType::Bool, 0}};
    c.states.resize(2);
    c.states[0].name = "Off";
    c.states[1].name = "On";
    c.defaultState = "Off";
    // The two conditions are opposites, so the state follows isOn both ways. The from and to names
    // must match the state names set above. currentState changes when the animator runs, so it can
    // lag behind isOn by a frame.
    c.transitions = {
        {.from = "Off", .to = "On", .conditions = {{"isOn", engine::AnimatorConditionMode::If, 0}}},
        {.from = "On", .to = "Off", .conditions = {{"isOn", engine::AnimatorConditionMode::IfNot, 0}}},
    };
    return c;
}

// The settings page as content builds it: the page with its Settings, and below it one object per
// switch carrying the animator and a button bound to flip, then apply.
class SettingsTest : public SoundFixture {
  protected:
    // Plain pointers to objects that live in the world. They are good until the page is destroyed
    // or the engine is torn down.
    struct Page {
        engine::GameObject* root = nullptr;
        Settings* settings = nullptr;
        engine::Button* sound = nullptr;
        engine::Button* music = nullptr;
        engine::Button* vibration = nullptr;
        engine::Button* privacy = nullptr;
    };

    void SetUp() override {
        SoundFixture::SetUp();
        // The UiSystem holds the command table in which names such as "Settings.OnOffMuisc" are
        // resolved.
        engine().addSystem<engine::UiSystem>(engine());
    }

    // With active false the page is built hidden, so a test can set flags first and then open it
    // as a separate step.
    Page makePage(bool active = true) {
        Page p;
        // Settings is added before its switches exist. The batch stays open until makeSwitch has
        // filled all three references.
        world().beginBatch();
        p.root = world().createObject("SettingsPage");
        p.root->setActive(active);
        p.settings = p.root->addComponent<Settings>();
        // field is the Settings component's own reference, passed by reference so that reset wires
        // the new animator into the page.
        auto makeSwitch = [&](const char* name, const char* apply, engine::Ref<engine::Animator>& field) {
            engine::GameObject* o = world().createObject(name, p.root);
            auto* animator = o->addComponent<engine::Animator>();
            animator->controller = switchMachine();
            field.reset(animator);
            auto* button = o->addComponent<engine::Button>();
            // bind adds to the button's commands and does not replace them: the tests expect one
            // click both to flip isOn and to change the flag or key.
            button->bind("Settings.OnOrOFF");
            button->bind(std::string("Settings.") + apply);
            return button;
        };
        p.sound = makeSwitch("Sound", "OnOffSounds", p.settings->soundBtn);
        // The spelling OnOffMuisc is the command's registered name and must stay the same here and
        // in the last test.
        p.music = makeSwitch("Music", "OnOffMuisc", p.settings->musicBtn);
        p.vibration = makeSwitch("Vibration", "OnOffVibration", p.settings->vibrationBtn);
        p.privacy = world().createObject("Privacy", p.root)->addComponent<engine::Button>();
        p.privacy->bind("Settings.Privacypolicyclicked");
        world().endBatch();
        return p;
    }

    // Reads the parameter through Settings' own constant, which has to name the same parameter as
    // the "isOn" in switchMachine.
    static bool on(engine::Ref<engine::Animator>& a) { return a->getBool(Settings::kIsOn); }
};

TEST_F(SettingsTest, SwitchesShowTheMuteFlagsAndSavedVibrationWhenThePageOpens) {
    SoundManager::soundMuted = true;
    game::Prefs::set(game::SavedKeys::vibration, false);
    // Built hidden, after the flags are set, so the opening on the next line is what brings the
    // switches up to date.
    Page page = makePage(/*active=*/false);
    page.root->setActive(true);
    step();
    EXPECT_FALSE(on(page.settings->soundBtn));
    EXPECT_TRUE(on(page.settings->musicBtn));
    EXPECT_FALSE(on(page.settings->vibrationBtn));
    // The drawn states agree once the animators have run.
    step();
    EXPECT_EQ(page.settings->soundBtn->currentState(), "Off");
    EXPECT_EQ(page.settings->musicBtn->currentState(), "On");
    EXPECT_EQ(page.settings->vibrationBtn->currentState(), "Off");

    // Reopened after a change made elsewhere: the switches follow it.
    page.root->setActive(false);
    SoundManager::soundMuted = false;
    SoundManager::musicMuted = true;
    page.root->setActive(true);
    // Two frames, as in the first half: isOn is checked after one, the drawn state after the
    // second.
    step(2);
    EXPECT_TRUE(on(page.settings->soundBtn));
    EXPECT_FALSE(on(page.settings->musicBtn));
    EXPECT_EQ(page.settings->soundBtn->currentState(), "On");
    EXPECT_EQ(page.settings->musicBtn->currentState(), "Off");
}

TEST_F(SettingsTest, MusicSwitchMutesAndUnmutesThePlayer) {
    SoundManager* sm = makeSoundManager();
    Page page = makePage();
    step();
    ASSERT_TRUE(on(page.settings->musicBtn));
    ASSERT_TRUE(sm->musicSources[0]->isPlaying());

    ASSERT_TRUE(page.music->click());
    EXPECT_FALSE(on(page.settings->musicBtn));
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_FALSE(sm->musicSources[0]->isPlaying());
    EXPECT_FALSE(SoundManager::soundMuted) << "the music switch leaves effects alone";

    // Asks for another track while music is muted. Unmuting must then play level.ogg, the latest
    // request, and not the track that was cut off.
    sm->PlayBgOf(game::SoundClips::kMusicSecond, true, 0);
    ASSERT_TRUE(page.music->click());
    EXPECT_TRUE(on(page.settings->musicBtn));
    EXPECT_FALSE(SoundManager::musicMuted);
    EXPECT_TRUE(sm->musicSources[0]->isPlaying());
    EXPECT_EQ(clipName(sm->musicSources[0].get()), "level.ogg");
}

TEST_F(SettingsTest, SoundSwitchMutesAndUnmutesEffects) {
    SoundManager* sm = makeSoundManager();
    Page page = makePage();
    step();
    // An effect is started first, so the check after the click shows that muting stops a running
    // sound. The effect played after unmuting shows that new ones are let through again.
    sm->PlaySource3Clip(game::SoundClips::kFishHappy, 0);
    ASSERT_TRUE(page.sound->click());
    EXPECT_TRUE(SoundManager::soundMuted);
    EXPECT_FALSE(sm->source3->isPlaying());
    EXPECT_FALSE(SoundManager::musicMuted);
    ASSERT_TRUE(page.sound->click());
    EXPECT_FALSE(SoundManager::soundMuted);
    sm->PlaySource3Clip(game::SoundClips::kPinPulled, 0);
    EXPECT_TRUE(sm->source3->isPlaying());
}

// No SoundManager exists during the clicks. The flags are static, so they can be set without one,
// and the player made afterwards reads them.
TEST_F(SettingsTest, WithoutASoundPlayerTheSwitchesStillSetTheFlags) {
    Page page = makePage();
    step();
    ASSERT_TRUE(page.music->click());
    ASSERT_TRUE(page.sound->click());
    EXPECT_TRUE(SoundManager::musicMuted);
    EXPECT_TRUE(SoundManager::soundMuted);
    SoundManager* sm = makeSoundManager();
    EXPECT_FALSE(sm->musicSources[0]->isPlaying()) << "the next player starts muted";
}

TEST_F(SettingsTest, VibrationOnVibratesOnceAndSavesOneOffSavesZeroWithoutVibrating) {
    // Vibration is on by default, so it is saved as off first to make the first click turn it on.
    game::Prefs::set(game::SavedKeys::vibration, false);
    Page page = makePage();
    step();
    ASSERT_FALSE(on(page.settings->vibrationBtn));

    ASSERT_TRUE(page.vibration->click());
    EXPECT_TRUE(on(page.settings->vibrationBtn));
    EXPECT_EQ(vibrator.vibrations(), std::vector<std::int64_t>{200});
    // The fallback -1 is neither of the saved values, so a key that was never written cannot pass
    // for 0 or 1.
    EXPECT_EQ(store.getInt("_vibration", -1), 1);

    ASSERT_TRUE(page.vibration->click());
    EXPECT_FALSE(on(page.settings->vibrationBtn));
    EXPECT_EQ(store.getInt("_vibration", -1), 0);
    // calls() is compared by total, so a second call of whatever kind would fail here, not just
    // another vibration.
    EXPECT_EQ(vibrator.calls().size(), 1u) << "turning it off must not vibrate";
}

TEST_F(SettingsTest, AfterARestartOnlyVibrationKeepsItsSetting) {
    makeSoundManager();
    Page page = makePage();
    step();
    page.music->click();
    page.sound->click();
    page.vibration->click();  // on by default, so off now
    ASSERT_EQ(store.getInt("_vibration", -1), 0);
    ASSERT_TRUE(SoundManager::musicMuted && SoundManager::soundMuted);

    // A new process: statics from scratch, the same saved store.
    testing_support::EngineFixture::TearDown();
    // The process is really the same one, so without this the mute flags would survive and the
    // restart would prove nothing.
    SoundManager::resetStatics();
    engine_ = std::make_unique<engine::Engine>();
    engine::AudioSystem::Options options;
    options.openDevice = false;
    options.assetRoot = PINFISH_ASSET_DIR;
    // The old audio system belonged to the old engine, so the fixture's pointer is set to the new
    // one. No sound device is opened.
    audio = &engine().addSystem<engine::AudioSubsystem>(options).audio();
    engine().addSystem<engine::UiSystem>(engine());
    SoundManager* sm = makeSoundManager();
    Page again = makePage();
    step(2);
    EXPECT_FALSE(on(again.settings->vibrationBtn));
    // Music and sound were muted before the restart and are on again, so the mute flags are not
    // saved; vibration comes back from the store as off.
    EXPECT_TRUE(on(again.settings->musicBtn));
    EXPECT_TRUE(on(again.settings->soundBtn));
    EXPECT_TRUE(sm->musicSources[0]->isPlaying());
}

TEST_F(SettingsTest, PrivacyButtonCallsTheOrchestratorOnlyWhenOneIsThere) {
    Page page = makePage();
    step();
    Settings::privacyPolicy = nullptr;
    EXPECT_TRUE(page.privacy->click());  // nobody to tell: nothing happens
    int opened = 0;
    Settings::privacyPolicy = [&] { ++opened; };
    page.privacy->click();
    // The callback is static and captures a local by reference, so it is cleared before that local
    // goes out of scope.
    Settings::privacyPolicy = nullptr;
    EXPECT_EQ(opened, 1);
}

TEST_F(SettingsTest, CommandsGoWithThePage) {
    Page page = makePage();
    step();
    auto* ui = engine::UiSystem::of(engine());
    EXPECT_NE(ui->commands().resolve("Settings.OnOffMuisc"), nullptr);
    // The page is gone after the next step, and its commands must go with it: the same name that
    // resolved above now gives null.
    world().destroy(page.root);
    step();
    EXPECT_EQ(ui->commands().resolve("Settings.OnOffMuisc"), nullptr);
}

}  // namespace
}  // namespace economy_test
