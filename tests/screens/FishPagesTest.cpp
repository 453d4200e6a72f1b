// The fish pages on their own: a page switch on a bare component, no screen controller.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "screens/FishPages.h"
#include "screens/PageSwitcher.h"
#include "screens/ScreenPages.h"
#include "state/LevelPlayState.h"
#include "state/ScreenState.h"

namespace screens_test {
namespace {

using GM = game::LevelPlayState;
using Pages = game::ScreenPages;

// What the page switch's sequences run on.
struct PageHost : engine::Component {};

// Stacks the fish pages on a page switch and the switch on a bare component, then reads the result
// from which page objects are active.
class FishPagesTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        host_ = world().createObject("Host")->addComponent<PageHost>();
        switcher_ = std::make_unique<game::PageSwitcher>(*host_);
        fish_ = std::make_unique<game::FishPages>(*switcher_);
        // The bound is inclusive, so each page up to kFishUnlockPage has an object. All start
        // hidden, and a test shows the ones it needs.
        for (int i = 0; i <= Pages::kFishUnlockPage; ++i)
            switcher_->pages.emplace_back(makePlainPage("Page" + std::to_string(i), false));
    }
    void TearDown() override {
        // The fish pages hold on to the switch and the switch to the host component, so they go in
        // the reverse order of SetUp, before the base fixture tears down.
        fish_.reset();
        switcher_.reset();
        ScreenFixture::TearDown();
    }
    // The pages up, by index.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (int i = 0; i < int(switcher_->pages.size()); ++i)
            if (switcher_->pages[std::size_t(i)]->activeSelf()) out.push_back(i);
        return out;
    }
    // Only switches pages on; a test that reuses the pages must hide the old ones first.
    void setShown(const std::vector<int>& pages) {
        for (int i : pages) switcher_->pages[std::size_t(i)]->setActive(true);
    }

    PageHost* host_ = nullptr;
    std::unique_ptr<game::PageSwitcher> switcher_;
    std::unique_ptr<game::FishPages> fish_;
};

// The collection opens from the display or from the unlock panel over the complete page, and
// closing it goes back to where the player was.
TEST_F(FishPagesTest, TheCollectionClosesBackToWhereItWasOpened) {
    struct Case {
        const char* from;
        std::vector<int> before;
        bool overComplete;
        // A pointer to the opening method, so both ways in run through the same steps below.
        void (game::FishPages::*open)();
        std::vector<int> opened, closed;
        bool playAfterClose;
    };
    // From the display the collection replaces the menu page. From the unlock panel it replaces
    // only the panel, and the complete page stays up underneath throughout.
    const Case cases[] = {
        {"the display",
         {Pages::kMenuPage},
         false,
         &game::FishPages::ShowFishSelection,
         {Pages::kFishCollectionPage},
         {Pages::kMenuPage},
         true},
        {"the unlock panel",
         {Pages::kCompletePage, Pages::kFishUnlockPage},
         true,
         &game::FishPages::ShowFishSelectionFromFishUnlock,
         {Pages::kCompletePage, Pages::kFishCollectionPage},
         {Pages::kCompletePage},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        for (const auto& page : switcher_->pages) page->setActive(false);
        setShown(c.before);
        // Tells CloseFishSelection which way to go back. Closing clears it, so it has to be set
        // anew for each case.
        game::ScreenState::showFishUnlockOnLc = c.overComplete;
        GM::gameActive = true;

        (fish_.get()->*c.open)();
        // Opening and closing the collection go through a page switch that needs frames to finish,
        // unlike the unlock panel in the next test.
        step(2);
        EXPECT_EQ(shown(), c.opened);
        EXPECT_FALSE(GM::gameActive) << "play stops under the collection";

        fish_->CloseFishSelection();
        step(2);
        EXPECT_EQ(shown(), c.closed);
        // Play resumes only on the way back to the menu page; over the complete page the level is
        // over and gameActive stays false.
        EXPECT_EQ(GM::gameActive, c.playAfterClose);
        EXPECT_FALSE(game::ScreenState::showFishUnlockOnLc);
    }
}

TEST_F(FishPagesTest, TheUnlockPanelComesAndGoesWithoutAPageSwitch) {
    setShown({Pages::kCompletePage});
    fish_->ShowFishUnlock(true);
    // Read with no step in between, so the panel has to be up when the call returns, with the
    // complete page untouched.
    EXPECT_EQ(shown(), (std::vector<int>{Pages::kCompletePage, Pages::kFishUnlockPage})) << "within the call";
    fish_->ShowFishUnlock(false);
    EXPECT_EQ(shown(), (std::vector<int>{Pages::kCompletePage}));
}

}  // namespace
}  // namespace screens_test
