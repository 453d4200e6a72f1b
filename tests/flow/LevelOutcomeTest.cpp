// How a level ends, played through the shipped level scene with taps on its pins: once lost it
// stays lost, a level that can no longer be won ends, and a failure leads to the pages that offer
// a continue, a retry and, after a few failures, a skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "economy/StoreManager.h"
#include "levelplay/GameManager.h"
#include "state/GameManagerStatics.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace flow_test {
namespace {

using game::GameManager;
namespace SavedKeys = game::SavedKeys;

class LevelOutcomeTest : public FlowSceneTest {
  protected:
    void openLevel(int level) {
        if (level != 1) game::Prefs::set(SavedKeys::challangesDone, level);
        loadScene("MainGame_New");
        step();
        // Play starts one second after the level shows.
        advanceSeconds(1.2);
    }
    void tapPin(const std::string& name) {
        const auto at = levelObjectOnCanvas(name);
        ASSERT_TRUE(at) << "no " << name << " in the level";
        tapCanvas(*at);
    }
    bool failShown() { return pageShown(GameManager::kLevelFailPage) || pageShown(handler().preFailPage); }
    bool completeShown() { return pageShown(GameManager::kLevelCompletePage); }
};

TEST_F(LevelOutcomeTest, ALostLevelStaysLostWhateverReachesTheFishAfterwards) {
    struct Case {
        const char* what;
        int level;
        const char* first;
        int framesBetween;
        const char* second;
    };
    const std::vector<Case> cases = {
        {"the bomb lands on the fish just after the water is let go", 4, "PinWater", 2, "PinBomb"},
        {"the crab reaches the fish while the water runs to it", 15, "PinDoor", 16, "PinWater"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        openLevel(c.level);
        tapPin(c.first);
        step(c.framesBetween);
        tapPin(c.second);
        bool failed = false, completed = false;
        advanceUntil(
            [&] {
                failed = failed || failShown();
                completed = completed || completeShown();
                return false;
            },
            15);
        EXPECT_TRUE(failed) << "the level is lost";
        EXPECT_FALSE(completed) << "the complete page followed the fail";
        EXPECT_EQ(game::StoreManager::GetCoins(), 0) << "a lost level pays nothing";
        EXPECT_EQ(game::Prefs::get(SavedKeys::challangesDone), c.level) << "a lost level opens nothing";
        EXPECT_EQ(game::GameManagerStatics::completesCount, 0);
    }
}

}  // namespace
}  // namespace flow_test
