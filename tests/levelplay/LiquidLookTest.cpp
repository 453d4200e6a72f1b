// How the liquids look in a shipped level as a player plays it: level 1's water poured onto the fish.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "levelplay/Fish.h"
#include "levelplay/GameManager.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/DisplaySceneFixture.h"
#include "support/Picture.h"

namespace {

using engine::Vec2;

constexpr std::uint32_t kFishBelly = 0xffe3a8;  // sprites/fish/body.svg

class LevelOnePour : public testing_support::DisplaySceneFixture {
  protected:
    void SetUp() override {
        DisplaySceneFixture::SetUp();
        game::Prefs::set(game::SavedKeys::challengesDone, 0);
        loadScene("MainGame_New");
        advanceSeconds(1.3);
        ASSERT_NE(game::GameManager::instance(), nullptr);
        level = game::GameManager::instance()->currentLevelObject().get();
        ASSERT_NE(level, nullptr);
    }
    // Belly-coloured pixels in a box around the fish, where it is now.
    int bellyPixels(const testing_support::Picture& shot) {
        game::Fish* fish = game::GameManager::instance()->fish.get();
        EXPECT_NE(fish, nullptr);
        if (!fish) return 0;
        const Vec2 c = engine::Camera::main()->worldToCanvas(fish->transform().position());
        return shot.countIn(kFishBelly, int(c.x) - 130, int(c.y) - 110, int(c.x) + 130, int(c.y) + 110);
    }
    engine::GameObject* level = nullptr;
};

TEST_F(LevelOnePour, TheFishKeepsItsColoursOnceTheWaterReachesIt) {
    const int dry = bellyPixels(shoot("level1-dry"));
    ASSERT_GT(dry, 500) << "the fish is not where it should be";
    engine::GameObject* pin = level->findDescendant("PinRight");
    ASSERT_NE(pin, nullptr);
    tapWorld(pin->transform().position());
    advanceSeconds(2.7);  // the water has filled the fish's well
    const int wet = bellyPixels(shoot("level1-wet"));
    EXPECT_GT(wet, dry * 8 / 10) << "the fish is pale under the water";
}

}  // namespace
