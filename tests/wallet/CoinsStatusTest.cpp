/*
 * Checks that coin labels follow the coin total. A label writes "+" and the total when it starts;
 * after that, AddCoins and DeductCoins fire StoreManager's event, and each listening label
 * rewrites its text before the call returns. The helpers build labels either with the text on a
 * child or with the text handed over. StoreManager's cached total and its event are static and
 * outlive the world of one test, so launch statics are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Services.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "platform/MemoryStore.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"
#include "support/EngineFixture.h"
#include "support/LaunchStatics.h"
#include "wallet/CoinsStatus.h"
#include "wallet/StoreManager.h"

namespace economy_test {
namespace {

using game::CoinsStatus;
using game::StoreManager;

// Coin labels as content makes them, over a fresh store with nothing saved.
class CoinsStatusTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override { testing_support::resetLaunchStatics(); }
    // The base goes first, so statics that its teardown touches are reset afterwards and the next
    // test starts from launch values.
    void TearDown() override {
        EngineFixture::TearDown();
        testing_support::resetLaunchStatics();
    }

    // A label whose text sits on a child, found by the label itself.
    CoinsStatus* labelWithChildText(const std::string& name, engine::Text** text) {
        world().beginBatch();
        engine::GameObject* o = world().createObject(name);
        // Icon carries no text, so the search has to pass over it, and Other carries a second
        // text, so that taking the first one can be told from taking the last.
        world().createObject("Icon", o);
        *text = world().createObject("Amount", o)->addComponent<engine::Text>();
        world().createObject("Other", o)->addComponent<engine::Text>();
        auto* label = o->addComponent<CoinsStatus>();
        world().endBatch();
        return label;
    }
    // A label told which text to write, one that is not below it.
    CoinsStatus* labelWithText(engine::Text* text) {
        world().beginBatch();
        auto* label = world().createObject("Label")->addComponent<CoinsStatus>();
        // The text is assigned between adding the label and closing the batch, so it is in place
        // before the label would look for one below itself.
        label->txt.reset(text);
        world().endBatch();
        return label;
    }
    engine::Text* looseText(const std::string& name) {
        return world().createObject(name)->addComponent<engine::Text>();
    }

    // Must stay above services, which keeps a pointer to it: members are destroyed in reverse
    // order.
    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
};

TEST_F(CoinsStatusTest, EveryActiveLabelShowsTheTotalRightAfterEachChange) {
    engine::Text* first = nullptr;
    engine::Text* second = nullptr;
    labelWithChildText("First", &first);
    labelWithChildText("Second", &second);
    engine::Text* third = looseText("Third");
    labelWithText(third);
    const std::vector<engine::Text*> texts{first, second, third};
    // No coins were added yet, so the label wrote this by itself on starting.
    for (engine::Text* t : texts) EXPECT_EQ(t->text, "+0") << "first start: nothing saved";

    // The rows run in order and share one total: a row with -1 goes on from where the row above
    // ended. INT_MAX - 40 plus 100 would pass the top by 60 and stops at 2147483647; the next row
    // stays there, and deducting 47 gives 2147483600.
    struct Change {
        const char* what;
        int saveFirst;  // -1: leave the saved total alone
        bool deduct;
        int amount;
        const char* shows;
    };
    // No frame runs between the changes: the labels must follow inside each call.
    for (const Change& c : {Change{"add 100 on a first start", -1, false, 100, "+100"},
                            Change{"add -50 on 30", 30, false, -50, "+0"},
                            Change{"add 100 near the maximum", INT_MAX - 40, false, 100, "+2147483647"},
                            Change{"add the maximum to the maximum", -1, false, INT_MAX, "+2147483647"},
                            Change{"deduct 47", -1, true, 47, "+2147483600"},
                            Change{"deduct more than there is", 250, true, 1000, "+0"}}) {
        SCOPED_TRACE(c.what);
        if (c.saveFirst >= 0) {
            // This writes the key past StoreManager, whose cached total stays old until GetCoins
            // copies the saved one. A deduction starting from the old 2147483600 would show
            // +2147482600 instead of +0.
            game::Prefs::set(game::SavedKeys::totalCoins, c.saveFirst);
            StoreManager::GetCoins();  // callers read the balance before deducting
        }
        c.deduct ? StoreManager::DeductCoins(c.amount) : StoreManager::AddCoins(c.amount, 0);
        for (engine::Text* t : texts) EXPECT_EQ(t->text, c.shows);
    }
    // The -1 default tells a missing key from a saved 0, which the last row must leave.
    EXPECT_EQ(store.getInt("totalCoins", -1), 0);
}

TEST_F(CoinsStatusTest, LabelTakesTheFirstTextBelowItOnce) {
    engine::Text* amount = nullptr;
    CoinsStatus* label = labelWithChildText("Label", &amount);
    EXPECT_EQ(label->txt.get(), amount);
    engine::GameObject* other = label->gameObject().findChild("Other");
    // Only one text is written; the second one below the same label keeps its empty string.
    EXPECT_EQ(other->getComponent<engine::Text>()->text, "");

    // A label with no text at all is skipped, not a fault.
    world().beginBatch();
    auto* bare = world().createObject("Bare")->addComponent<CoinsStatus>();
    world().endBatch();
    StoreManager::AddCoins(5, 0);
    EXPECT_EQ(amount->text, "+5");
    // The label did not make a text for itself either.
    EXPECT_FALSE(bare->txt);
}

TEST_F(CoinsStatusTest, GoneOrHiddenLabelsHearNothing) {
    struct Case {
        const char* how;
        void (*takeAway)(engine::World&, CoinsStatus&);
    };
    for (const Case& c : {
             Case{"label component destroyed", [](engine::World&w, CoinsStatus&l) { w.destroy(&l); }},
             Case{"label object destroyed",
                  [](engine::World&w, CoinsStatus&l) { w.destroy(&l.gameObject()); }},
             Case{"label disabled", [](engine::World&, CoinsStatus&l) { l.setEnabled(false); }},
             Case{"label object hidden",
                  [](engine::World&, CoinsStatus&l) { l.gameObject().setActive(false); }},
             Case{"Disable called", [](engine::World&, CoinsStatus&l) { l.Disable(); }},
         }) {
        // Each way is tried with and without a frame in between. The text must stand still at
        // once, while the listener count is checked only after the frame, when destroyed objects
        // are gone.
        for (bool flushFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (flushFirst ? ", after the frame ends" : ", same frame"));
            testing_support::resetLaunchStatics();
            // The rounds share one store and each leaves 99 in it (0 + 100 - 1), so the key goes
            // back to 0 before the next label starts.
            game::Prefs::set(game::SavedKeys::totalCoins, 0);
            engine::Text* text = looseText("Text");
            CoinsStatus* label = labelWithText(text);
            ASSERT_EQ(text->text, "+0");
            // Proves the label was listening, so that its silence below comes from taking it away.
            ASSERT_EQ(StoreManager::coinsUpdatedEvent.listenerCount(), 1u);
            c.takeAway(world(), *label);
            if (flushFirst) step();
            StoreManager::AddCoins(100, 0);
            StoreManager::DeductCoins(1);
            EXPECT_EQ(text->text, "+0");
            if (flushFirst) {
                EXPECT_EQ(StoreManager::coinsUpdatedEvent.listenerCount(), 0u);
            }
            // The text sits on an object of its own, so it outlived the label and could still be
            // read above.
            world().destroy(&text->gameObject());
            step();
        }
    }
}

TEST_F(CoinsStatusTest, ShownAgainALabelCatchesUpAndListensOnce) {
    engine::Text* text = looseText("Text");
    CoinsStatus* label = labelWithText(text);
    label->gameObject().setActive(false);
    StoreManager::AddCoins(70, 0);
    EXPECT_EQ(text->text, "+0");
    label->gameObject().setActive(true);
    EXPECT_EQ(text->text, "+70") << "shows the total the moment it is shown";
    // A second round of hiding and showing: a label that subscribed again without leaving first
    // would count as two listeners here.
    label->gameObject().setActive(false);
    label->gameObject().setActive(true);
    EXPECT_EQ(StoreManager::coinsUpdatedEvent.listenerCount(), 1u);
    StoreManager::AddCoins(1, 0);
    EXPECT_EQ(text->text, "+71");
}

}  // namespace
}  // namespace economy_test
