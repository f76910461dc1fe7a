/*
 * Tests a typed signal bus, where a signal type is declared first and Fire calls the subscribers
 * before it returns. Subscribing gives back a handle, and resetting or replacing the handle ends
 * the subscription. The fixture declares PopupClosed, and handlers append to a list so that both
 * delivery and order can be compared. Later tests cover undeclared signals, filtered streams,
 * subscriptions that change during a fire, handlers tied to a component, throwing handlers and a
 * bus shared by parent and child containers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct PopupClosed {
    std::string popup;
};
// SetUp does not declare it, so using it on the bus takes the error paths.
struct Undeclared {};

class Listener : public Behaviour {
public:
    void OnClosed(const PopupClosed& signal) { seen.push_back("listener " + signal.popup); }
    // A list of its own, since a member function cannot capture the fixture's.
    std::vector<std::string> seen;
};

class SignalBusTest : public ::testing::Test {
protected:
    void SetUp() override { bus.DeclareSignal<PopupClosed>(); }
    Engine engine;
    LogCapture log;
    SignalBus bus;
    std::vector<std::string> seen;
};

} // namespace

TEST_F(SignalBusTest, FireDeliversInsideTheCallInSubscriptionOrder) {
    auto first =
        bus.Subscribe<PopupClosed>([&](const PopupClosed& s) { seen.push_back("first " + s.popup); });
    // A handler may leave out the signal parameter when it does not need the contents.
    auto second = bus.Subscribe<PopupClosed>([&] { seen.push_back("second"); });
    bus.Fire(PopupClosed{"gdpr"});
    EXPECT_EQ(seen, (std::vector<std::string>{"first gdpr", "second"}));

    first.Reset();
    seen.clear();
    bus.Fire(PopupClosed{"update"});
    EXPECT_EQ(seen, (std::vector<std::string>{"second"})) << "a reset subscription has ended";
}

TEST_F(SignalBusTest, DeclarationIsCheckedAndDeclaringAgainKeepsTheSubscribers) {
    EXPECT_TRUE(bus.IsSignalDeclared<PopupClosed>());
    EXPECT_FALSE(bus.IsSignalDeclared<Undeclared>());
    auto kept = bus.Subscribe<PopupClosed>([&] { seen.push_back("kept"); });
    // The second declaration, after the one in SetUp. If it started afresh, "kept" would be lost
    // and the fire below would deliver nothing.
    bus.DeclareSignal<PopupClosed>();
    bus.Fire<PopupClosed>();
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
}

TEST_F(SignalBusTest, UndeclaredSignalsAreLoggedErrorsThatDeliverNothing) {
    struct Case {
        const char* operation;
        std::function<void()> call;
    };
    // Lives outside the loop so that the cases can store the handle they get back. In the Fire
    // case it is still the default, inactive one.
    Subscription held;
    std::vector<Case> cases = {
        {"Fire", [&] { bus.Fire<Undeclared>(); }},
        {"Subscribe", [&] { held = bus.Subscribe<Undeclared>([&] { seen.push_back("never"); }); }},
        {"GetStream", [&] { held = bus.GetStream<Undeclared>().Subscribe([&](const Undeclared&) {}); }},
    };
    for (auto& c : cases) {
        log.Clear();
        c.call();
        EXPECT_FALSE(held.Active());
        EXPECT_EQ(
            log.Texts(LogLevel::Error),
            std::vector<std::string>{std::string("SignalBus: ") + c.operation +
                                     " of undeclared signal '(anonymous namespace)::Undeclared'; declare it "
                                     "with DeclareSignal first"});
    }
    log.Clear();
    EXPECT_FALSE(bus.TryFire(Undeclared{}));
    // Nobody subscribes to PopupClosed in this test, so true means that the signal is declared,
    // not that someone received it.
    EXPECT_TRUE(bus.TryFire(PopupClosed{}));
    EXPECT_TRUE(log.Texts().empty()) << "TryFire is quiet";
    EXPECT_TRUE(seen.empty());
}

TEST_F(SignalBusTest, StreamsFilterAndEndWithTheirSubscription) {
    auto stream = bus.GetStream<PopupClosed>();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    auto gdprOnly = stream.Where([](const PopupClosed& s) { return s.popup.rfind("gdpr", 0) == 0; });
    // Filters add up: "gdpr" has 4 characters and passes both, "gdpr-test" has 9 and passes only
    // the prefix test, and "update" has 6 but fails the prefix.
    auto gdprShort = gdprOnly.Where([](const PopupClosed& s) { return s.popup.size() <= 6; });
    auto all = stream.Subscribe([&](const PopupClosed& s) { seen.push_back("all " + s.popup); });
    auto filtered = gdprOnly.Subscribe([&](const PopupClosed& s) { seen.push_back("gdpr " + s.popup); });
    auto both = gdprShort.Subscribe([&](const PopupClosed& s) { seen.push_back("short " + s.popup); });

    for (const char* name : {"update", "gdpr", "gdpr-test"})
        bus.Fire(PopupClosed{name});
    EXPECT_EQ(seen, (std::vector<std::string>{"all update", "all gdpr", "gdpr gdpr", "short gdpr",
                                              "all gdpr-test", "gdpr gdpr-test"}));

    seen.clear();
    // Replacing the handle ends the old subscription. "short" still arrives because its stream was
    // built from gdprOnly, not from this subscription.
    filtered = Subscription();
    bus.Fire(PopupClosed{"gdpr"});
    EXPECT_EQ(seen, (std::vector<std::string>{"all gdpr", "short gdpr"}));
}

TEST_F(SignalBusTest, UnsubscribingDuringAFireIsSafe) {
    // Declared ahead of the handlers because the first one captures a, b and late by reference and
    // changes them while it runs.
    Subscription a, b, c, late;
    a = bus.Subscribe<PopupClosed>([&] {
        seen.push_back("a");
        b.Reset();                                                          // a later one: skipped this time
        // The handler goes on using its captures after this, so the bus has to keep it alive until
        // it returns.
        a.Reset();                                                          // itself: fine
        late = bus.Subscribe<PopupClosed>([&] { seen.push_back("late"); }); // waits for the next fire
    });
    b = bus.Subscribe<PopupClosed>([&] { seen.push_back("b"); });
    c = bus.Subscribe<PopupClosed>([&] { seen.push_back("c"); });

    bus.Fire<PopupClosed>();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
    seen.clear();
    bus.Fire<PopupClosed>();
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "late"}));
    // a and b ended during the first fire, which leaves c and late.
    EXPECT_EQ(bus.SubscriberCount<PopupClosed>(), 2);
}

TEST_F(SignalBusTest, MethodHandlersUnsubscribeByIdentityAndEndWithTheirObject) {
    Listener& listener = GameObject::Create("listener").AddComponent<Listener>();
    auto subscription = bus.Subscribe(&listener, &Listener::OnClosed);
    bus.Fire(PopupClosed{"one"});
    // Object and method together identify the subscription. The second call returns false because
    // the pair is already gone.
    EXPECT_TRUE(bus.Unsubscribe(&listener, &Listener::OnClosed));
    EXPECT_FALSE(bus.Unsubscribe(&listener, &Listener::OnClosed));
    bus.Fire(PopupClosed{"two"});
    EXPECT_EQ(listener.seen, std::vector<std::string>{"listener one"});

    subscription = bus.Subscribe(&listener, &Listener::OnClosed);
    subscription.Release(); // lasts as long as the listener
    // The handle was released, so only the listener's end can remove the subscription. From here
    // on the listener reference dangles, so the checks ask the bus instead.
    DestroyImmediate(listener.GetGameObject());
    bus.Fire(PopupClosed{"three"});
    EXPECT_EQ(bus.SubscriberCount<PopupClosed>(), 0);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SignalBusTest, AThrowingSubscriberIsLoggedAndTheRestStillRun) {
    // Subscribed first, so that "good" is reached only if the bus carries on after the exception.
    auto bad = bus.Subscribe<PopupClosed>([]() { throw std::runtime_error("broken"); });
    auto good = bus.Subscribe<PopupClosed>([&] { seen.push_back("good"); });
    bus.Fire<PopupClosed>();
    EXPECT_EQ(seen, std::vector<std::string>{"good"});
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST_F(SignalBusTest, TheInstallerBindsOneBusForTheContainerAndItsChildren) {
    auto parent = DiContainer::Create();
    EXPECT_FALSE(parent->HasBinding<SignalBus>());
    SignalBusInstaller::Install(*parent);
    auto child = DiContainer::Create(parent);
    EXPECT_TRUE(child->HasBinding<SignalBus>());
    // Equal addresses show that the child has no bus of its own but resolves its parent's.
    EXPECT_EQ(&child->Resolve<SignalBus>(), &parent->Resolve<SignalBus>());
}
