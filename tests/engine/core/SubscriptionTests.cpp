#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "tests/engine/core/EventTestSupport.h"

using engine::Event;
using engine::Subscription;
using events_test::Calls;
using events_test::Counter;
using events_test::Owner;

TEST(Subscription, RunsItsActionExactlyOnce) {
    int ended = 0;
    {
        Subscription sub([&] { ++ended; });
        EXPECT_TRUE(sub.Active());
        sub.Reset();
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(sub.Active());
        sub.Reset();
    }
    EXPECT_EQ(ended, 1);

    {
        Subscription sub([&] { ++ended; });
    }
    EXPECT_EQ(ended, 2);

    {
        Subscription sub([&] { ++ended; });
        sub.Release();
    }
    EXPECT_EQ(ended, 2);
}

TEST(Subscription, MovingHandsOverTheActionAndAssigningEndsTheOldOne) {
    int first = 0, second = 0;
    Subscription a([&] { ++first; });
    Subscription b(std::move(a));
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(b.Active());

    b = Subscription([&] { ++second; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    std::vector<Subscription> held;
    held.push_back(std::move(b));
    held.clear();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(Subscription, AThrowingActionIsLogged) {
    engine::LogCapture log;
    {
        Subscription sub([] { throw std::runtime_error("bus gone"); });
    }
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{"bus gone"}));
}

TEST(EventSubscription, EndingTheSubscriptionRemovesItsListener) {
    Calls calls;
    Counter counter{&calls, "c"};
    Owner owner(&calls, "M");
    Event<> event;
    Subscription lambda = event.Subscribe([&] { calls.push_back("L"); });
    Subscription method = event.Subscribe(&counter, &Counter::Hit);
    Subscription constMethod = event.Subscribe(&counter, &Counter::Peek);
    Subscription owned = event.Subscribe(owner, [&] { calls.push_back("O"); });
    Subscription ownedMethod = event.Subscribe(&owner, &Owner::OnPlain);
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"L", "c", "c-peek", "O", "M"}));

    method.Reset();
    ownedMethod = Subscription();
    { Subscription ends = std::move(lambda); }
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"c-peek", "O"}));
    EXPECT_EQ(event.Count(), 2);

    // A released subscription leaves its listener for the event's life.
    constMethod.Release();
    owned.Reset();
    EXPECT_EQ(event.Count(), 1);
}

TEST(EventSubscription, ASubscriptionOnlyRemovesItsOwnListener) {
    Calls calls;
    Counter counter{&calls, "c"};
    Event<> event;
    Subscription first = event.Subscribe(&counter, &Counter::Hit);
    event.Add([&] { calls.push_back("L"); });
    Subscription second = event.Subscribe(&counter, &Counter::Hit);

    // Unlike Remove(object, method), which takes the last one, a subscription ends the one it made.
    first.Reset();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"L", "c"}));
}

TEST(EventSubscription, SubscriptionsOutliveTheirEvent) {
    Calls calls;
    Subscription sub;
    Subscription reset;
    {
        auto event = std::make_unique<Event<int>>();
        sub = event->Subscribe([&](int) { calls.push_back("A"); });
        reset = event->Subscribe([&](int) { calls.push_back("B"); });
        event->Invoke(1);
        event.reset();
    }
    EXPECT_TRUE(sub.Active());
    reset.Reset();
    EXPECT_FALSE(reset.Active());
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    // `sub` ends at scope exit, after its event; ASan reports any touch of the freed event.
}

TEST(EventSubscription, AListenerMayDestroyTheEventItIsCalledFrom) {
    Calls calls;
    auto event = std::make_unique<Event<>>();
    Subscription later;
    event->Add([&] {
        calls.push_back("A");
        event.reset();
    });
    later = event->Subscribe([&] { calls.push_back("B"); });
    // A dead owner's listener makes the raise tidy up after its handlers, when the event is gone.
    Owner gone;
    event->Add(gone, [&] { calls.push_back("gone"); });
    gone.Kill();
    event->Invoke();
    // The raise that began finishes on its snapshot; nothing touches the freed event.
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    EXPECT_EQ(event, nullptr);
    later.Reset();
}

TEST(EventSubscription, ACaptureThatUnsubscribesWhenReleasedIsSafe) {
    // A listener's captures are destroyed when it is removed; here that destruction reaches back into
    // the same event to end another subscription.
    Calls calls;
    Event<> event;
    Subscription other = event.Subscribe([&] { calls.push_back("other"); });
    struct EndsOnDestroy {
        Subscription* target;
        ~EndsOnDestroy() { target->Reset(); }
    };
    std::shared_ptr<EndsOnDestroy> guard(new EndsOnDestroy{&other});
    engine::ListenerId id = event.Add([guard] {});
    guard.reset();

    EXPECT_TRUE(event.Remove(id));
    EXPECT_FALSE(other.Active());
    EXPECT_EQ(event.Count(), 0);
    event.Invoke();
    EXPECT_TRUE(calls.empty());
}
