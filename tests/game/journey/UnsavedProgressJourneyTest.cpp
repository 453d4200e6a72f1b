// A player whose progress cannot be saved (no data folder can be made) is told so at the start and
// plays on: this run's progress is kept in memory.
#include <fstream>

#include "Journey.h"
#include "platform/desktop/DesktopPhoneBridge.h"
#include "state/SavedKeys.h"

namespace journey {
namespace {

class UnsavedProgress : public Journey {};

TEST_F(UnsavedProgress, ThePlayerIsToldAndPlaysOn) {
    // A file where the data folder should be: no store can be made there.
    std::filesystem::remove_all(dataDir);
    std::ofstream(dataDir) << "not a folder";
    ASSERT_TRUE(launch());
    ASSERT_TRUE(
        advanceUntil([&] { return text("ToastText") == platform::DesktopPhoneBridge::kProgressNotKeptToast; },
                     8, "the toast saying progress will not be kept"));
    ASSERT_TRUE(advanceUntil([&] { return shown("WelcomePage"); }, 8, "the welcome page"));
    ASSERT_TRUE(tap("WelcomeAcceptBtn"));
    ASSERT_TRUE(advanceUntil([&] { return screen().scene == "MainGame_New" && screen().playing(); }, 15,
                             "level 1 in play"));
    ASSERT_TRUE(winLevel());
    ASSERT_TRUE(
        advanceUntilPast([&] { return saved(game::SavedKeys::totalCoins.name) > 0; }, 8, "level 1's coins"));
    std::filesystem::remove(dataDir);
}

}  // namespace
}  // namespace journey
