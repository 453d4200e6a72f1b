/*
 * Checks the order in which an event calls its listeners and what happens when listeners are added
 * or removed, between raises and in the middle of one.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/MulticastEvent.h"

namespace {

TEST(MulticastEvent, CallsEveryListenerInOrderAndStopsAfterUnsubscribe) {
    game::MulticastEvent<int> event;
    std::string calls;
    auto a = event.subscribe([&](int v) { calls += "a" + std::to_string(v); });
    event.subscribe([&](int v) { calls += "b" + std::to_string(v); });
    event.raise(1);
    EXPECT_EQ(calls, "a1b1");
    EXPECT_TRUE(event.unsubscribe(a));
    EXPECT_FALSE(event.unsubscribe(a));
    event.raise(2);
    EXPECT_EQ(calls, "a1b1b2");
}

TEST(MulticastEvent, ChangesDuringARaiseAreSafe) {
    game::MulticastEvent<> event;
    std::string calls;
    // Declared before subscribing so that the first listener can capture both handles by
    // reference; later is filled in before the raise.
    game::MulticastEvent<>::Handle self = 0, later = 0;
    // The first listener removes itself and the third, and adds a fourth.
    self = event.subscribe([&] {
        calls += "1";
        event.unsubscribe(self);
        event.unsubscribe(later);
        event.subscribe([&] { calls += "4"; });
    });
    event.subscribe([&] { calls += "2"; });
    later = event.subscribe([&] { calls += "3"; });
    event.raise();
    // The removed third listener is skipped at once, while the added fourth waits for the next
    // raise, which appends "24".
    EXPECT_EQ(calls, "12");
    event.raise();
    EXPECT_EQ(calls, "1224");
    EXPECT_EQ(event.listenerCount(), 2u);
}

}  // namespace
