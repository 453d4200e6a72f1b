/*
 * Drives the in-level display through a UiHandler: star and key icons, the screen fade, the boss
 * intro, the fish button, and the keys and coins that fly to their place. makeDisplay builds the
 * stars and keys and lets a test add the rest, and FlightTest adds a template library from which
 * the flying objects are copied. A test calls one handler method and moves the clock to chosen
 * moments to look at positions, sizes and visibility. Timed steps are checked just before and just
 * at their end, so a changed duration shows up as a failure.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/register/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "screens/AudioPlayer.h"
#include "screens/register/ScreenComponents.h"
#include "state/LevelPlayState.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace screens_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// The one state has no transitions that could use up a trigger, so a test can read with
// isTriggerSet what the handler fired.
engine::AnimatorController fadeController() {
    engine::AnimatorController c;
    c.parameters = {{"in", engine::AnimatorParameterType::Trigger, 0},
                    {"out", engine::AnimatorParameterType::Trigger, 0}};
    c.states.push_back({});
    c.states.back().name = "Idle";
    return c;
}

class InLevelDisplayTest : public ScreenFixture {
  protected:
    // Star icons of the display, each with a particle effect below it and a sound; and the
    // level-complete stars, each an animator with an image and a particle effect.
    game::UiHandler* makeDisplay(const std::function<void(game::UiHandler&)>& more = {}) {
        return makeHandler({}, [&](game::UiHandler& h) {
            for (int i = 0; i < 3; ++i) {
                GameObject* star = world().createObject("Star" + std::to_string(i));
                star->addComponent<game::AudioPlayer>()->clip = "sounds/button.wav";
                world().createObject("Sparkle", star)->addComponent<engine::ParticleEffect>();
                h.display.stars.emplace_back(star);

                GameObject* lc = world().createObject("LcStar" + std::to_string(i));
                lc->addComponent<engine::Image>();
                world().createObject("Sparkle", lc)->addComponent<engine::ParticleEffect>();
                h.complete.starAnimators.emplace_back(lc->addComponent<engine::Animator>());
            }
            for (int i = 0; i < 3; ++i)
                h.display.keys.emplace_back(world().createObject("Key" + std::to_string(i)));
            // Runs after the loops, so a test can still rearrange what they built, as the key
            // flight does when it moves the key icons under a row.
            if (more) more(h);
        });
    }
    static engine::ParticleEffect* effectOf(GameObject* o) {
        return o->getComponentInChildren<engine::ParticleEffect>(true);
    }
};

TEST_F(InLevelDisplayTest, HideStarsClearsTheCountHidesTheIconsAndResetsTheResultStars) {
    game::UiHandler* h = makeDisplay();
    step();
    // The effects are started first, so finding them silent afterwards proves that HideStars
    // stopped them.
    for (auto& a : h->complete.starAnimators) effectOf(&a->gameObject())->play();
    game::UiHandler::starsCollected = 3;
    h->HideStars();
    EXPECT_EQ(game::UiHandler::starsCollected, 0);
    for (auto& s : h->display.stars) EXPECT_FALSE(s->activeSelf());
    // The result stars are checked part by part: animator, image and effect each have to be off,
    // whereas a display icon is hidden as a whole object.
    for (auto& a : h->complete.starAnimators) {
        EXPECT_FALSE(a->enabled());
        EXPECT_FALSE(a->gameObject().getComponent<engine::Image>()->enabled());
        EXPECT_FALSE(effectOf(&a->gameObject())->isEmitting());
    }
}

TEST_F(InLevelDisplayTest, StoredKeysShowAsManyIconsAsTheSavedCount) {
    game::UiHandler* h = makeDisplay();
    step();
    // The count falls and then rises, so the method has to hide surplus icons as well as show
    // missing ones.
    for (int saved : {2, 0, 3}) {
        game::Prefs::set(game::SavedKeys::keysCollected, saved);
        h->ShowStoredKeys();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h->display.keys[std::size_t(i)]->activeSelf(), i < saved)
                << saved << " keys, icon " << i;
        EXPECT_TRUE(log.has("keysCollected " + std::to_string(saved)));
    }
}

TEST_F(InLevelDisplayTest, ShowStarShowsTheIconWithItsEffectAPunchAndItsSoundUnlessMuted) {
    game::SoundManager* sm = makeSoundManager();
    game::UiHandler* h = makeDisplay();
    step();
    // The icons are created active, so they are hidden first to make ShowStar's effect visible.
    h->HideStars();

    h->ShowStar(1);
    GameObject* star = h->display.stars[1].get();
    EXPECT_TRUE(star->activeSelf());
    EXPECT_FALSE(h->display.stars[0]->activeSelf());
    EXPECT_TRUE(effectOf(star)->isEmitting());
    EXPECT_TRUE(star->getComponent<game::AudioPlayer>()->isPlaying());
    // The punch swells the icon and lets it shrink again, so the peak is collected frame by frame;
    // a single look could miss it.
    float biggest = 0;
    while (now() < 0.6) {
        step();
        biggest = std::max(biggest, star->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.5f) << "punched";
    // Compared exactly: a remainder left by each punch would let the icon drift in size.
    EXPECT_EQ(star->transform().localScale(), Vec2(1, 1)) << "and back at rest";

    // Muting silences the sound only; the icon still has to appear.
    sm->DisableSounds();
    h->ShowStar(2);
    EXPECT_TRUE(h->display.stars[2]->activeSelf());
    EXPECT_FALSE(h->display.stars[2]->getComponent<game::AudioPlayer>()->isPlaying());
    h->HideStars();
    h->ShowStar(7);  // no such star: none shows
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h->display.stars[std::size_t(i)]->activeSelf()) << "star " << i;
}

TEST_F(InLevelDisplayTest, ScreenFadeFiresItsTriggersAndTheBossIntroShowsForTwoSeconds) {
    GameObject* intro = nullptr;
    game::UiHandler* h = makeDisplay([&](game::UiHandler& hh) {
        auto* fade = world().createObject("Fade")->addComponent<engine::Animator>();
        fade->controller = fadeController();
        // With the animator disabled, the first FadeInGame only enables it and fires nothing.
        // Later calls find it enabled and set their trigger.
        fade->setEnabled(false);
        hh.display.fadeAnimator.reset(fade);
        intro = world().createObject("BossIntro");
        intro->setActive(false);
        hh.display.bossIntro.reset(intro);
    });
    step();
    engine::Animator* fade = h->display.fadeAnimator.get();

    h->FadeInGame();
    EXPECT_TRUE(fade->enabled());
    EXPECT_FALSE(fade->isTriggerSet("in")) << "a disabled fade is only switched on";
    EXPECT_FALSE(intro->activeSelf());

    h->FadeOutGame();
    EXPECT_TRUE(fade->isTriggerSet("out"));
    h->FadeInGame();
    EXPECT_TRUE(fade->isTriggerSet("in"));

    // Works once: FadeInGame clears the flag as it shows the intro, so the next fade does not
    // bring the intro back.
    h->display.showBossIntro = true;
    const double at = now();
    h->FadeInGame();
    EXPECT_FALSE(h->display.showBossIntro);
    EXPECT_TRUE(intro->activeSelf());
    // Together with the check at 2.0 this pins the duration: still up on the last frame before,
    // hidden once the time is reached.
    runBefore(at + 2.0);
    EXPECT_TRUE(intro->activeSelf());
    runUntil(at + 2.0);
    EXPECT_FALSE(intro->activeSelf());
}

TEST_F(InLevelDisplayTest, FishButtonAndFishUnlockPanelFollowTheirSwitch) {
    GameObject* unlock = makePlainPage("FishUnlock", false);
    GameObject* fishBtn = world().createObject("FishBtn");
    // The unlock panel is the seventh entry, index 6. The pages before it can stay null, because
    // this test opens none of them.
    game::UiHandler* h = makeHandler({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, unlock},
                                     [&](game::UiHandler& hh) { hh.display.FishBtn.reset(fishBtn); });
    step();
    h->ShowFishBtn(false);
    EXPECT_FALSE(fishBtn->activeSelf());
    h->ShowFishBtn(true);
    EXPECT_TRUE(fishBtn->activeSelf());
    h->fishPages.ShowFishUnlock(true);
    EXPECT_TRUE(unlock->activeSelf());
    h->fishPages.ShowFishUnlock(false);
    EXPECT_FALSE(unlock->activeSelf());
}

// Flying keys and coins are copies of templates.
class FlightTest : public InLevelDisplayTest {
  protected:
    // Both component sets are registered before the library is made, since copying a template
    // needs its component types to be known.
    void SetUp() override {
        InLevelDisplayTest::SetUp();
        engine::registerEngineComponents(registry);
        game::registerScreenComponents(registry);
        library = std::make_unique<engine::TemplateLibrary>(
            registry, engine::ContentPaths{PINFISH_TEST_DATA "/screens"});
    }
    // Declared before the library that is built on it, so it is destroyed after the library.
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> library;
};

TEST_F(FlightTest, KeyAppearsFliesToItsIconAndIsReplacedByItAfterTwoAndAHalfSeconds) {
    GameObject* canvas = world().createObject("Canvas");
    GameObject* keysRow = world().createObject("Keys", canvas);
    game::UiHandler* h = makeDisplay([&](game::UiHandler& hh) {
        hh.display.keyRef = engine::TemplateRef("FlyingKey", library.get());
        hh.display.keyOrgPoint.reset(keysRow);
        for (auto& k : hh.display.keys) {
            // Hidden and placed under the row, so an icon that shows up later can only come from
            // the end of the flight.
            k->setParent(keysRow, false);
            k->setActive(false);
        }
        // Set after the move under the row, so this is the icon's final place and the point the
        // flight has to reach.
        hh.display.keys[2]->transform().setPosition({300, 1700});
    });
    step();
    const double at = now();
    h->CollectAKey(2);
    GameObject* key = canvas->findChild("FlyingKey");
    ASSERT_NE(key, nullptr) << "made under the root of the key row";
    EXPECT_TRUE(key->activeSelf());
    // Noted right after the call, before any frame, to show that the key does not move while it
    // waits.
    const Vec2 start = key->transform().position();
    // The key waits 1.5 s at half size, then flies for one second while growing to full size,
    // which makes 2.5 s in all.
    runBefore(at + 1.5);
    EXPECT_EQ(key->transform().position(), start) << "it waits over the fish";
    EXPECT_EQ(key->transform().localScale(), Vec2(0.5f, 0.5f));
    // The last frame of the flight: there, at full size, the icon not yet shown.
    runBefore(at + 2.5);
    EXPECT_NEAR(key->transform().position().x, 300, 1.0);
    EXPECT_NEAR(key->transform().position().y, 1700, 1.0);
    EXPECT_NEAR(key->transform().localScale().x, 1.0f, 1e-3);
    EXPECT_FALSE(h->display.keys[2]->activeSelf());
    // The reference turns empty when the object is destroyed, while the plain pointer would dangle
    // and must not be used after this.
    engine::Ref<GameObject> flying(key);
    runUntil(at + 2.5);
    EXPECT_FALSE(flying) << "removed";
    EXPECT_TRUE(h->display.keys[2]->activeSelf());
    EXPECT_FALSE(h->display.keys[1]->activeSelf());
}

TEST_F(FlightTest, KeyIsAnchoredOnTheCanvasOverTheFish) {
    world().createObject("Main Camera")->addComponent<engine::Camera>();
    GameObject* fish = world().createObject("Fish");
    fish->transform().setPosition({0, -5});  // a quarter of the view from the bottom
    world().beginBatch();
    auto* gm = world().createObject("GameManager")->addComponent<game::GameManager>();
    // The fish is set before the batch ends, so the manager and its fish are complete together.
    gm->fish.reset(fish->addComponent<game::Fish>());
    world().endBatch();
    GameObject* canvas = world().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    GameObject* keysRow = world().createObject("Keys", canvas);
    game::UiHandler* h = makeDisplay([&](game::UiHandler& hh) {
        hh.display.keyRef = engine::TemplateRef("FlyingKey", library.get());
        hh.display.keyOrgPoint.reset(keysRow);
    });
    step();
    // The fish is reached through this instance; without it the key's place would say nothing
    // about the fish.
    ASSERT_EQ(game::GameManager::Instance, gm);
    h->CollectAKey(0);
    GameObject* key = canvas->findChild("FlyingKey");
    ASSERT_NE(key, nullptr);
    auto* rect = key->getComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchorMin.x, 0.5f, 1e-5);
    // With the camera at 0 and a view 20 units high, the fish at -5 is at (-5 + 10) / 20 = 0.25 of
    // the height.
    EXPECT_NEAR(rect->anchorMin.y, 0.25f, 1e-5);
    // Both anchors meet in one point, so the key keeps its own size and is not stretched with the
    // canvas.
    EXPECT_EQ(rect->anchorMax, rect->anchorMin);
    // From the canvas centre: a quarter of 1920 pixels down.
    EXPECT_NEAR(key->transform().localPosition().x, 0, 1e-3);
    // Anchor 0.25 lies (0.25 - 0.5) * 1920 = -480 pixels from the centre.
    EXPECT_NEAR(key->transform().localPosition().y, -480, 1e-3);
}

TEST_F(FlightTest, TenCoinsGrowFlyToTheWalletFadeAndGoWhileTheCoinsAreCredited) {
    makeSoundManager();
    GameObject* layer = world().createObject("Coins");
    GameObject* from = world().createObject("From");
    from->transform().setPosition({500, 400});
    GameObject* to = world().createObject("Wallet");
    to->transform().setPosition({900, 1800});
    // Uses makeHandler directly, because only the coin fields matter here and no star or key icons
    // are needed.
    game::UiHandler* h = makeHandler({}, [&](game::UiHandler& hh) {
        hh.complete.coinRef = engine::TemplateRef("Coin", library.get());
        hh.complete.coinParent.reset(layer);
        hh.complete.creationPoint.reset(from);
        hh.complete.destinationPoint.reset(to);
    });
    step();
    const double at = now();
    h->ShowScores();
    // Early enough to catch the coins before they leave: all ten exist, scattered within 5 units
    // of the start point and still growing towards 0.8.
    runUntil(at + 2.5);
    ASSERT_EQ(layer->children().size(), 10u);
    for (GameObject* coin : layer->children()) {
        EXPECT_LE((coin->transform().position() - Vec2(500, 400)).length(), 5.0f + 1e-3f);
        EXPECT_LT(coin->transform().localScale().x, 0.8f) << "growing from nothing";
        // The sound is scheduled but has not begun, so each coin carries its own delayed sound.
        EXPECT_TRUE(coin->getComponent<game::AudioPlayer>()->isPending());
    }
    runUntil(at + 4.5);
    // The wallet is already credited here, a second before the coins finish, so the money does not
    // depend on the end of the animation.
    EXPECT_EQ(game::StoreManager::GetCoins(), game::LevelPlayState::coinsCollected);
    // On the last frame before 5.5 s the coins have arrived at full size and faded out completely,
    // yet the objects still exist.
    runBefore(at + 5.5);
    ASSERT_EQ(layer->children().size(), 10u);
    for (GameObject* coin : layer->children()) {
        EXPECT_NEAR(coin->transform().position().x, 900, 1e-3);
        EXPECT_NEAR(coin->transform().position().y, 1800, 1e-3);
        EXPECT_EQ(coin->transform().localScale(), Vec2(0.8f, 0.8f));
        EXPECT_FLOAT_EQ(alphaOf(coin), 0.0f);
    }
    // A tenth of a second later the invisible copies must be gone, or they would pile up under the
    // layer with each level.
    runUntil(at + 5.6);
    EXPECT_TRUE(layer->children().empty());
}

}  // namespace
}  // namespace screens_test
