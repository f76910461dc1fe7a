/*
 * Pins down what happens when the list of listeners changes while an event is being raised. Each
 * case sets up a Harness, raises the event twice and compares the recorded calls, so the first
 * raise shows the effect on a raise in progress and the second shows what remains. Calls are
 * recorded as name plus depth, such as A0 or B1. The same table runs against Event and
 * ConcurrentEvent, which must therefore behave alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "tests/engine/core/EventTestSupport.h"

using engine::ListenerId;
using engine::Subscription;
using events_test::Calls;
using events_test::Owner;

namespace {

// The argument of each raise is its nesting depth: the outer raise passes 0, a nested one 1.
template <class E>
struct Harness {
    E event;
    Calls calls;
    std::map<std::string, ListenerId> ids;
    std::map<std::string, Subscription> subs;
    // Members are destroyed in reverse order, so the owner and the subscriptions go while event
    // and calls still exist.
    std::unique_ptr<Owner> owner = std::make_unique<Owner>(&calls, "M");

    std::function<void(int)> Recorder(const std::string& name, std::function<void(int)> body) {
        // Captures this, so a Harness must stay where it is once it has listeners. The call is
        // recorded before body runs, which puts an outer entry ahead of the nested ones it causes.
        return [this, name, body](int depth) {
            calls.push_back(name + std::to_string(depth));
            if (body) body(depth);
        };
    }
    void Listen(const std::string& name, std::function<void(int)> body = {}) {
        // The id is stored after Add returns. Bodies look it up by name when they run, which is
        // how a listener can find its own id.
        ids[name] = event.Add(Recorder(name, std::move(body)));
    }
    void Subscribe(const std::string& name) { subs[name] = event.Subscribe(Recorder(name, {})); }
    void ListenOwned(const std::string& name) { ids[name] = event.Add(*owner, Recorder(name, {})); }
};

template <class E>
struct SnapshotCase {
    const char* name;
    std::function<void(Harness<E>&)> setup;
    Calls firstRaise;
    Calls secondRaise;
    // Counted after both raises.
    int countAfter;
};

template <class E>
std::vector<SnapshotCase<E>> SnapshotCases() {
    using H = Harness<E>;
    return {
        {"subscription order",
         [](H& h) {
             h.Listen("A");
             h.Listen("B");
             h.Listen("C");
         },
         {"A0", "B0", "C0"},
         {"A0", "B0", "C0"},
         3},
        {"listener removes itself",
         [](H& h) {
             // A is recorded before it removes itself, and B must still get its turn. The second
             // raise then finds B alone.
             h.Listen("A", [&h](int) { h.event.Remove(h.ids["A"]); });
             h.Listen("B");
         },
         {"A0", "B0"},
         {"B0"},
         1},
        {"listener removes a later one",
         [](H& h) {
             // B is skipped although it was present when the raise began. In the second raise the
             // id is stale and Remove has no effect.
             h.Listen("A", [&h](int) { h.event.Remove(h.ids["B"]); });
             h.Listen("B");
             h.Listen("C");
         },
         {"A0", "C0"},
         {"A0", "C0"},
         2},
        {"listener removes an earlier one",
         [](H& h) {
             h.Listen("A");
             h.Listen("B", [&h](int) { h.event.Remove(h.ids["A"]); });
         },
         {"A0", "B0"},
         {"B0"},
         1},
        {"listener added during a raise waits for the next",
         [](H& h) {
             h.Listen("A", [&h](int) {
                 // Without this test each raise would add one more C and the final count would be
                 // 4.
                 if (!h.ids.count("C")) h.Listen("C");
             });
             h.Listen("B");
         },
         {"A0", "B0"},
         {"A0", "B0", "C0"},
         3},
        {"reentrant raise",
         [](H& h) {
             h.Listen("A", [&h](int depth) {
                 // Raises again only from depth 0, which stops the recursion after one level.
                 if (depth == 0) h.event.Invoke(1);
             });
             h.Listen("B");
         },
         {"A0", "A1", "B1", "B0"},
         {"A0", "A1", "B1", "B0"},
         2},
        {"removal in a nested raise holds for the outer one",
         [](H& h) {
             h.Listen("A", [&h](int depth) {
                 if (depth == 0) h.event.Invoke(1);
             });
             h.Listen("B", [&h](int depth) {
                 // B1 removes C before C's turn at either depth. The nested raise ends without C1,
                 // and the outer one goes on to B0 and ends without C0.
                 if (depth == 1) h.event.Remove(h.ids["C"]);
             });
             h.Listen("C");
         },
         {"A0", "A1", "B1", "B0"},
         {"A0", "A1", "B1", "B0"},
         2},
        {"clear during a raise",
         [](H& h) {
             // Clears the list while A itself is still running; B is not reached.
             h.Listen("A", [&h](int) { h.event.Clear(); });
             h.Listen("B");
         },
         {"A0"},
         {},
         0},
        {"replace all during a raise",
         [](H& h) {
             // Both rules meet here: B is gone at once, while the new C waits for the next raise.
             h.Listen("A", [&h](int) { h.event.ReplaceAll(h.Recorder("C", {})); });
             h.Listen("B");
         },
         {"A0"},
         {"C0"},
         1},
        {"subscription ended during a raise",
         [](H& h) {
             // Ending a subscription acts like Remove. C, also a subscription, is untouched.
             h.Listen("A", [&h](int) { h.subs["B"].Reset(); });
             h.Subscribe("B");
             h.Subscribe("C");
         },
         {"A0", "C0"},
         {"A0", "C0"},
         2},
        {"owner destroyed during a raise",
         [](H& h) {
             // Both kinds of owned listener must go silent: B, a lambda tied to the owner, and M,
             // a method of it. The second reset acts on an empty pointer and does nothing.
             h.Listen("A", [&h](int) { h.owner.reset(); });
             h.ListenOwned("B");
             h.ids["M"] = h.event.Add(h.owner.get(), &Owner::OnRaise);
             h.Listen("C");
         },
         {"A0", "C0"},
         {"A0", "C0"},
         2},
    };
}

template <class E>
void RunSnapshotCases() {
    for (auto& c : SnapshotCases<E>()) {
        SCOPED_TRACE(c.name);
        // A new Harness for each case, since the listeners change its ids, subscriptions and
        // owner.
        Harness<E> h;
        c.setup(h);
        h.event.Invoke(0);
        EXPECT_EQ(h.calls, c.firstRaise);
        h.calls.clear();
        // Raised through the call operator this time, so both ways of raising follow the table.
        h.event(0);
        EXPECT_EQ(h.calls, c.secondRaise);
        EXPECT_EQ(h.event.Count(), c.countAfter);
        EXPECT_EQ(h.event.HasListeners(), c.countAfter > 0);
    }
}

} // namespace

TEST(EventSnapshot, RaiseCallsTheListenersPresentWhenItBegan) {
    RunSnapshotCases<engine::Event<int>>();
}

TEST(EventSnapshot, ConcurrentEventKeepsTheSameRules) {
    RunSnapshotCases<engine::ConcurrentEvent<int>>();
}
