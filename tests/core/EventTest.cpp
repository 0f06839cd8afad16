/*
 * Pins the order in which an event calls its handlers, how narrowly a removal matches, and what
 * happens when handlers change the list while it is being raised.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"

using hexmoor::platform::Event;

namespace {
struct Listener {
    std::vector<int>* log;
    int id;
    // The listener's id lands in the hundreds: 105 is listener 1 hearing 5.
    void OnValue(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-v); }
};
}  // namespace

TEST(Event, RaisesInSubscriptionOrderAndRemovesExactHandler) {
    Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::Other);
    e.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205, -5}));
    log.clear();
    e.Unsubscribe(&a, &Listener::OnValue);  // a's other handler stays
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{201, -1}));
}

TEST(Event, SnapshotOnRaise) {
    Event<> e;
    int calls = 0;
    // Captured by reference, because the token is assigned only after the first handler has been
    // subscribed.
    Event<>::Token second = 0;
    e.Subscribe([&] {
        ++calls;
        e.Unsubscribe(second);                 // removed during the raise: still called this time
        e.Subscribe([&] { calls += 100; });    // added during the raise: not called this time
    });
    second = e.Subscribe([&] { calls += 10; });
    e.Invoke();
    // 1 + 10; a call to the newly added handler would make it 111.
    EXPECT_EQ(calls, 11);
}
