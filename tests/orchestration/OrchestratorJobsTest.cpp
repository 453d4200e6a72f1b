// The orchestrator's jobs on their own, owned by a plain component instead of the orchestrator.
#include "orchestration/CoinRewards.h"
#include "orchestration/PopupCanvas.h"
#include "orchestration/SessionPrompts.h"
#include "support/AdManagerTestSupport.h"

namespace {

using adm_test::AdManagerFixture;

struct Owner : engine::Component {};

// Lends the jobs an owner component in the fixture's world, so they can be tested without building
// the orchestrator.
class OrchestratorJobs : public AdManagerFixture {
  protected:
    // The object is made on first use and kept, so several jobs in one test share the same owner.
    Owner& owner() {
        if (!owner_) owner_ = world().createObject("Owner")->addComponent<Owner>();
        return *owner_;
    }
    Owner* owner_ = nullptr;
};

// The level flow waits for what this says before it starts the next level, so each kind of
// prompt must count, and only while it lasts.
TEST_F(OrchestratorJobs, APromptIsPendingWhileACoinClaimIsDueOrThePopupsShowOrScheduleOne) {
    game::AdManagerSettings settings;
    game::CoinRewards coins(owner());
    const int launch = 1;
    game::SessionPrompts prompts(owner(), settings, coins, launch);
    step();
    EXPECT_FALSE(prompts.anyPending());

    // Twenty coins fall due after one second. The claim counts as pending at once, and advancing
    // 1.1 seconds carries it past the due time, when it is paid through the popups.
    coins.payLater(1, 20, game::RewardDescType::Sharing);
    EXPECT_TRUE(prompts.anyPending()) << "a follow's reward on its way";
    advanceSeconds(1.1);
    EXPECT_EQ(popups.calls, std::vector<std::string>{"openCoinClaim 20 2"});
    EXPECT_FALSE(prompts.anyPending()) << "paid: the claim popup is the popups' own now";

    struct PopupsSay {
        const char* what;
        bool shown;
        bool shareDue;
    };
    for (const PopupsSay& row : {PopupsSay{"a prompt on screen", true, false},
                                 PopupsSay{"the share popup scheduled", false, true}}) {
        SCOPED_TRACE(row.what);
        // Nothing hands this object to prompts: the test relies on it being the popups part in use
        // while it lives, and on the end of the loop body taking it away again.
        struct Popups : adm_test::FakePopups {
            bool shown = false, due = false;
            bool anyPromptShown() const override { return shown; }
            bool sharePromptDue() const override { return due; }
        } saying;
        saying.shown = row.shown;
        saying.due = row.shareDue;
        EXPECT_TRUE(prompts.anyPending());
    }
    EXPECT_FALSE(prompts.anyPending()) << "the popups part that said so is gone";
}

TEST_F(OrchestratorJobs, ThePopupsAreTheCanvasChildrenButTheLastThreeHoweverFewThereAre) {
    for (int children = 0; children <= 5; ++children) {
        SCOPED_TRACE(std::to_string(children) + " children");
        auto* canvas = world().createObject("Canvas");
        for (int i = 0; i < children; ++i) world().createObject("Child" + std::to_string(i), canvas);
        game::PopupCanvas popupCanvas;
        popupCanvas.collect(canvas);
        // The subtraction is done in int and held at 0 before the conversion; with 2 children, -1
        // would otherwise turn into a huge size. So 0 to 3 children give no popup, 4 give one and
        // 5 give two.
        EXPECT_EQ(popupCanvas.popups().size(), std::size_t(std::max(0, children - 3)));
        EXPECT_EQ(popupCanvas.anyOpen(), children > 3) << "children are active when made";
        world().destroyImmediate(canvas);
    }
    game::PopupCanvas none;
    // A missing canvas is accepted and gives an empty list.
    none.collect(nullptr);
    EXPECT_TRUE(none.popups().empty());
}

}  // namespace
