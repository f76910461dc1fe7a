/*
 * Covers who is listening to an event and for how long: adding, removing, replacing, copying and
 * moving listeners, and what happens when a listener throws or its owner dies. Listeners append a
 * tag to a shared Calls vector, so comparing that vector checks both which ones ran and their
 * order. A listener is identified by the id from Add or by its object and method pair. One bound
 * to an engine Object also ends with that object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "tests/engine/core/EventTestSupport.h"

using engine::Event;
using engine::ListenerId;
using events_test::Calls;
using events_test::Counter;
using events_test::Owner;

namespace {

struct Base {
    void Hit() { calls->push_back("base"); }
    // Not initialised here, so a test has to set it before Hit can run.
    Calls* calls;
};
struct Padding {
    int padding = 0;
};
// Base sits after another base, so a Derived* and its Base* differ in address.
struct Derived : Padding, Base {};

// Keeps a reference to calls but its own copy of name, so the vector must outlive each event that
// can still raise the listener.
std::function<void()> Record(Calls& calls, std::string name) {
    return [&calls, name] { calls.push_back(name); };
}

} // namespace

TEST(EventIdentity, SamePairAddedTwiceRemovesTheLastAdded) {
    Calls calls;
    Counter counter{&calls, "hit"};
    Event<> event;
    event.Add(&counter, &Counter::Hit);
    event.Add(Record(calls, "L"));
    event.Add(&counter, &Counter::Hit);

    event.Invoke();
    EXPECT_EQ(calls, (Calls{"hit", "L", "hit"}));

    calls.clear();
    // The order tells which copy went: removing the last one leaves hit, L, whereas removing the
    // first would leave L, hit.
    EXPECT_TRUE(event.Remove(&counter, &Counter::Hit));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"hit", "L"}));

    calls.clear();
    EXPECT_TRUE(event.Remove(&counter, &Counter::Hit));
    // Two adds allow two removals; the third finds nothing and returns false.
    EXPECT_FALSE(event.Remove(&counter, &Counter::Hit));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"L"}));
}

TEST(EventIdentity, RemoveMatchesObjectAndMethodTogether) {
    struct Case {
        const char* name;
        // Takes everything a case might need, so one loop can run removals that differ in object,
        // method and constness.
        std::function<bool(Event<>&, Counter&, Counter&, Derived&)> remove;
        bool removed;
    };
    // Each case starts from: a.Hit, a.Peek (const), d.Hit (through Base).
    const Case cases[] = {
        {"same object and method",
         [](Event<>& e, Counter& a, Counter&, Derived&) { return e.Remove(&a, &Counter::Hit); }, true},
        {"same object, other method",
         [](Event<>& e, Counter& a, Counter&, Derived&) { return e.Remove(&a, &Counter::Other); }, false},
        {"other object, same method",
         [](Event<>& e, Counter&, Counter& b, Derived&) { return e.Remove(&b, &Counter::Hit); }, false},
        {"const method",
         [](Event<>& e, Counter& a, Counter&, Derived&) { return e.Remove(&a, &Counter::Peek); }, true},
        {"const method through a const pointer",
         [](Event<>& e, Counter& a, Counter&, Derived&) {
             // Added through a plain pointer and removed through a const one: constness of the
             // pointer is not part of the identity.
             const Counter* constA = &a;
             return e.Remove(constA, &Counter::Peek);
         },
         true},
        {"inherited method through the base pointer",
         [](Event<>& e, Counter&, Counter&, Derived& d) {
             return e.Remove(static_cast<Base*>(&d), &Base::Hit);
         },
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        Counter a{&calls, "a"}, b{&calls, "b"};
        Derived d;
        d.calls = &calls;
        Event<> event;
        event.Add(&a, &Counter::Hit);
        event.Add(&a, &Counter::Peek);
        // Added with a Derived pointer but removed with a Base pointer. Since the two addresses
        // differ, the match works only if Add stores the address converted to Base.
        event.Add(&d, &Base::Hit);

        EXPECT_EQ(c.remove(event, a, b, d), c.removed);
        // Three listeners were added, and a match removes exactly one, even though a has two
        // methods registered.
        EXPECT_EQ(event.Count(), c.removed ? 2 : 3);
    }
}

TEST(EventIdentity, LambdasAreRemovedByIdOnce) {
    Calls calls;
    Event<> event;
    ListenerId first = event.Add(Record(calls, "A"));
    ListenerId second = event.Add(Record(calls, "B"));
    EXPECT_TRUE(first);
    EXPECT_NE(first, second);

    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    // A default id stands for no listener and matches nothing.
    EXPECT_FALSE(event.Remove(ListenerId{}));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"B"}));
}

TEST(EventIdentity, NullHandlersAddNothing) {
    Event<> event;
    Counter* nobody = nullptr;
    // An empty function is refused when it is added, so a raise never has to call one. The
    // returned id converts to false.
    EXPECT_FALSE(event.Add(std::function<void()>{}));
    EXPECT_FALSE(event.Add(nobody, &Counter::Hit));
    EXPECT_FALSE(event.Subscribe(std::function<void()>{}).Active());
    EXPECT_FALSE(event.HasListeners());
    // Raising with no listeners is allowed and does nothing.
    event.Invoke();
}

TEST(EventArguments, EveryListenerGetsTheArguments) {
    struct Receiver {
        void On(const std::string& text, int number) { seen += text + std::to_string(number) + ";"; }
        std::string seen;
    };
    Receiver receiver;
    std::string lambdaSeen;
    Event<const std::string&, int> event;
    event.Add(&receiver, &Receiver::On);
    event.Add(
        [&](const std::string& text, int number) { lambdaSeen += text + std::to_string(number) + ";"; });

    event.Invoke("level", 3);
    // The call operator raises the event just as Invoke does.
    event("level", 4);
    EXPECT_EQ(receiver.seen, "level3;level4;");
    EXPECT_EQ(lambdaSeen, "level3;level4;");

    // Reference arguments reach the caller's object, not a copy.
    Event<int&> bump;
    bump.Add([](int& value) { value += 1; });
    bump.Add([](int& value) { value *= 10; });
    int value = 1;
    // Listeners run in the order added, on the same int: (1 + 1) * 10 = 20. The reverse order
    // would give 11.
    bump.Invoke(value);
    EXPECT_EQ(value, 20);
}

TEST(EventOwner, ListenersOfADestroyedOwnerAreNeverCalledAndAreDropped) {
    Calls calls;
    auto owner = std::make_unique<Owner>(&calls, "M");
    auto capture = std::make_shared<int>(0);
    // Watches the value captured by the listener below. Once the local pointer is reset, the
    // listener holds the last reference, so expiry proves the listener was destroyed and not
    // merely skipped.
    std::weak_ptr<int> captureAlive = capture;
    Event<> event;
    event.Add(owner.get(), &Owner::OnPlain);
    event.Add(*owner, [&calls, capture] { calls.push_back("owned"); });
    event.Add(Record(calls, "free"));
    capture.reset();

    event.Invoke();
    EXPECT_EQ(calls, (Calls{"M", "owned", "free"}));
    EXPECT_EQ(event.Count(), 3);

    owner.reset();
    // Count already leaves out both listeners of the dead owner, before another raise has taken
    // place.
    EXPECT_EQ(event.Count(), 1);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"free"}));
    EXPECT_TRUE(captureAlive.expired()) << "the dead owner's listener is still held";
}

TEST(EventOwner, AMarkedDeadOwnerIsNotCalledBeforeItsMemoryGoes) {
    Calls calls;
    Owner owner(&calls, "M");
    Event<> event;
    event.Add(&owner, &Owner::OnPlain);
    // The object still exists here, so the marking alone must stop the calls, not the destructor.
    owner.Kill();
    event.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(event.HasListeners());

    // Adding for an owner that is already dead adds nothing.
    EXPECT_FALSE(event.Add(&owner, &Owner::OnPlain));
    EXPECT_FALSE(event.Add(owner, Record(calls, "late")));
    EXPECT_FALSE(event.Subscribe(owner, Record(calls, "late")).Active());
    EXPECT_EQ(event.Count(), 0);
}

TEST(EventOwner, MethodsOfPlainObjectsAreNotLifetimeBound) {
    Calls calls;
    // Counter is not an engine Object, so the event cannot tell when it dies. Whoever adds it must
    // keep it alive or remove the listener first.
    Counter counter{&calls, "c"};
    Event<> event;
    event.Add(&counter, &Counter::Hit);
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"c"}));
}

TEST(EventErrors, AThrowingListenerIsLoggedAndTheRestRun) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        std::string logged;
    };
    // Exceptions derived from std::exception are logged with their what() text; anything else gets
    // a fixed message.
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("level data missing"); }, "level data missing"},
        {"logic error", [] { throw std::out_of_range("index 7"); }, "index 7"},
        {"not an exception", [] { throw 42; }, "Event listener threw an exception of unknown type"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the exact comparison below sees just this case's errors.
        engine::LogCapture log;
        Calls calls;
        Event<> event;
        event.Add(Record(calls, "A"));
        event.Add(c.thrower);
        event.Add(Record(calls, "C"));

        event.Invoke();
        EXPECT_EQ(calls, (Calls{"A", "C"}));
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{c.logged}));
        // A throw does not unsubscribe it.
        event.Invoke();
        // The second raise throws and logs again, which brings the count to two.
        EXPECT_EQ(log.Count(c.logged), 2);
    }
}

TEST(EventErrors, TheOwnerIsTheLogContext) {
    Owner owner;
    const engine::Object* context = nullptr;
    // The sink writes to a local variable by reference, so it has to be removed before this test
    // returns.
    int sink = engine::Log::AddSink([&](const engine::LogEntry& entry) { context = entry.context; });
    Event<> event;
    event.Add(owner, [] { throw std::runtime_error("boom"); });
    event.Invoke();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(context, &owner);
}

TEST(EventReplace, ReplaceAllLeavesOnlyTheNewHandler) {
    Calls calls;
    Counter counter{&calls, "c"};
    auto owner = std::make_unique<Owner>(&calls, "M");
    Event<> event;
    event.Add(Record(calls, "A"));
    event.Add(&counter, &Counter::Hit);

    // The id returned belongs to the new handler and can remove it, as the check further down
    // shows.
    ListenerId id = event.ReplaceAll(Record(calls, "B"));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"B"}));
    EXPECT_EQ(event.Count(), 1);
    EXPECT_TRUE(event.Remove(id));

    event.Add(Record(calls, "A"));
    // The owner form binds the new handler to the owner's life, so resetting the owner empties the
    // event.
    event.ReplaceAll(owner.get(), &Owner::OnPlain);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"M"}));
    owner.reset();
    EXPECT_FALSE(event.HasListeners());

    event.ReplaceAll(&counter, &Counter::Peek);
    // A handler set by object and method is removed by the same pair; no id is needed.
    EXPECT_TRUE(event.Remove(&counter, &Counter::Peek));
}

TEST(EventCopy, CopyToAppendsIndependentListenersKeepingOwnerAndIdentity) {
    Calls calls;
    Counter counter{&calls, "c"};
    auto owner = std::make_unique<Owner>(&calls, "M");
    Event<> source;
    source.Add(Record(calls, "L"));
    source.Add(owner.get(), &Owner::OnPlain);
    source.Add(&counter, &Counter::Hit);
    Event<> target;
    target.Add(Record(calls, "T"));

    // Copied listeners go after those the target already has, in their original order: T first,
    // then L, M, c.
    source.CopyTo(target);
    target.Invoke();
    EXPECT_EQ(calls, (Calls{"T", "L", "M", "c"}));

    // The copies belong to the target: removing there leaves the source alone, and the reverse.
    EXPECT_TRUE(target.Remove(&counter, &Counter::Hit));
    calls.clear();
    source.Invoke();
    EXPECT_EQ(calls, (Calls{"L", "M", "c"}));
    source.Clear();
    calls.clear();
    target.Invoke();
    EXPECT_EQ(calls, (Calls{"T", "L", "M"}));

    // The owner binding travels with the copy.
    owner.reset();
    calls.clear();
    target.Invoke();
    EXPECT_EQ(calls, (Calls{"T", "L"}));

    Event<> fromTarget;
    // Same copy, started from the receiving side. The dead owner's listener does not come along.
    fromTarget.CopyFrom(target);
    calls.clear();
    fromTarget.Invoke();
    EXPECT_EQ(calls, (Calls{"T", "L"}));
}

TEST(EventCopy, ACopiedEventStartsEmptyAndAMovedOneKeepsItsListeners) {
    Calls calls;
    Event<> original;
    engine::Subscription sub = original.Subscribe(Record(calls, "A"));

    // Copying an event does not copy its listeners, by constructor or by assignment. Sharing them
    // takes an explicit CopyTo or CopyFrom.
    Event<> copy(original);
    EXPECT_FALSE(copy.HasListeners());
    copy = original;
    EXPECT_FALSE(copy.HasListeners());

    // Moving does carry the listeners over, unlike copying.
    Event<> moved(std::move(original));
    moved.Invoke();
    EXPECT_EQ(calls, (Calls{"A"}));
    // The subscription follows its listener into the new event.
    sub.Reset();
    EXPECT_FALSE(moved.HasListeners());
}
