// How the liquids look in a shipped level as a player plays it: level 1's water poured onto the fish.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Of the pixels that changed between two shots inside a box, the share that lies in the largest
// connected patch: near 1 for one body of water, small for a string of separate drops.
double largestPatchShare(const testing_support::Picture& before, const testing_support::Picture& now, int x0,
                         int y0, int x1, int y1) {
    const int w = x1 - x0, h = y1 - y0;
    std::vector<int> patch(std::size_t(w * h), -1);
    auto changed = [&](int x, int y) {
        return testing_support::colourDistance(before.at(x0 + x, y0 + y), now.at(x0 + x, y0 + y)) > 40;
    };
    int total = 0, largest = 0;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (patch[std::size_t(start)] >= 0 || !changed(start % w, start / w)) continue;
        int size = 0;
        stack.push_back(start);
        patch[std::size_t(start)] = start;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++size;
            const int x = i % w, y = i / w;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const int j = n[1] * w + n[0];
                if (patch[std::size_t(j)] >= 0 || !changed(n[0], n[1])) continue;
                patch[std::size_t(j)] = start;
                stack.push_back(j);
            }
        }
        if (size < 40) continue;  // splash sparkles
        total += size;
        largest = std::max(largest, size);
    }
    return total ? double(largest) / double(total) : 0.0;
}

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

// Mid-pour the water falls from the right pin's gap into the fish's well in one stream.
TEST_F(LevelOnePour, TheFallingStreamIsOneConnectedShapeNotDots) {
    const testing_support::Picture dry = shoot("level1-before-pour");
    engine::GameObject* pin = level->findDescendant("PinRight");
    ASSERT_NE(pin, nullptr);
    tapWorld(pin->transform().position());
    double elapsed = 0;
    // Between the left pin and the pool rising in the well, beside the middle wall.
    for (double at : {1.9, 2.3, 2.7}) {
        advanceSeconds(at - elapsed);
        elapsed = at;
        const testing_support::Picture pouring = shoot("level1-pouring-" + std::to_string(int(at * 10)));
        const double share = largestPatchShare(dry, pouring, 700, 870, 960, 1180);
        EXPECT_GT(share, 0.85) << at << " s after the tap the stream is broken into drops";
    }
}

// Level 2's lava waits in its cup at the start. Beside the water it must differ by more than its
// colour: its body carries lighter bubbles, which a player who cannot tell orange from blue still sees.
class LevelTwoAtRest : public testing_support::DisplaySceneFixture {};

TEST_F(LevelTwoAtRest, TheLavaShowsBubblesAndTheWaterDoesNot) {
    game::Prefs::set(game::SavedKeys::challengesDone, 2);
    loadScene("MainGame_New");
    advanceSeconds(1.3);
    const testing_support::Picture shot = shoot("level2-at-rest");
    // Inside each pool (clear of its wavy top and its rim), the share of pixels much lighter than
    // the pool's own typical pixel.
    auto lighterShare = [&](int x0, int y0, int x1, int y1) {
        std::vector<int> light;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t c = shot.at(x, y);
                light.push_back(testing_support::red(c) + testing_support::green(c) +
                                testing_support::blue(c));
            }
        std::vector<int> sorted = light;
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        const int typical = sorted[sorted.size() / 2];
        const auto lighter =
            std::count_if(light.begin(), light.end(), [&](int v) { return v > typical + 90; });
        return double(lighter) / double(light.size());
    };
    const double lava = lighterShare(680, 585, 920, 640);
    const double water = lighterShare(130, 560, 380, 640);
    EXPECT_GT(lava, 0.04) << "the lava is a flat fill, told from water by its colour alone";
    EXPECT_LT(water, 0.01) << "the water carries the lava's bubbles";
}

}  // namespace
