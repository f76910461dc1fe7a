/*
 * Tests the dependency container: how bindings are declared, when objects are made and shared, how
 * constructors and Construct methods receive their parameters, and which errors appear when that
 * fails. Small helper classes write their calls to a shared journal, and a static counter tallies
 * the Service objects made, so the tests can check order and number as well as identity. The
 * fixture resets both before each test. Tests about lifetime through shared pointers or about
 * parent containers use DiContainer::Create, while the others keep their container on the stack.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Installer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Shared by the whole program and written by destructors too, so objects that die as a test body
// ends still add entries. For this reason it is cleared before a test and not after one.
std::vector<std::string> journal;

class IService {
public:
    virtual ~IService() = default;
    virtual std::string Who() const = 0;
};

class Service : public IService {
public:
    // Counts constructions only; a destructor does not lower it. It therefore shows both that
    // nothing was made too early and that one object was shared.
    Service() { ++made; }
    ~Service() override { journal.push_back("~Service"); }
    std::string Who() const override { return "Service"; }
    static inline int made = 0;
};

// The number tells a copy from its original: a test changes one and reads the other.
class Settings : public Object {
public:
    Settings() = default;
    explicit Settings(int v) : value(v) {}
    int value = 0;
};

class Analytics {
public:
    ~Analytics() { journal.push_back("~Analytics"); }
    int events = 0;
};

// Stays unbound in these tests, so asking for it shows what a missing binding does.
class Missing {};

// Constructor injection of every parameter form.
class Rating {
public:
    using Inject = InjectCtor<Analytics&, const Settings&, Missing*, std::string, std::shared_ptr<IService>>;
    // Keeps the addresses it was handed, so a test can compare them with what the container
    // resolves.
    Rating(Analytics& a, const Settings& s, Missing* m, std::string t, std::shared_ptr<IService> svc)
        : analytics(&a), settings(&s), missing(m), text(std::move(t)), service(std::move(svc)) {
        journal.push_back("Rating()");
    }
    ~Rating() { journal.push_back("~Rating"); }
    // Called by the container once the constructor has finished. No Inject list names its
    // parameters; they follow from the signature.
    void Construct(Analytics& a) {
        journal.push_back("Rating.Construct");
        constructAnalytics = &a;
    }
    Analytics* analytics;
    const Settings* settings;
    Missing* missing;
    std::string text;
    std::shared_ptr<IService> service;
    Analytics* constructAnalytics = nullptr;
};

class DiContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        Service::made = 0;
    }
    Engine engine;
    LogCapture log;
};

} // namespace

TEST_F(DiContainerTest, BindingKindsResolveTheRightObjectAndShareItAsTheScopeSays) {
    Resources::Register<Settings>("Settings", std::make_unique<Settings>(7));
    // Declared outside the loop, so it outlives the containers that refer to it without owning it.
    Settings external(3);
    struct Case {
        const char* name;
        std::function<void(DiContainer&)> bind;
        std::function<void(DiContainer&)> check;
    };
    std::vector<Case> cases = {
        {"instance is the given object", [&](DiContainer& c) { c.BindInstance(external); },
         [&](DiContainer& c) { EXPECT_EQ(&c.Resolve<Settings>(), &external); }},
        {"value is a copy kept by the binding", [](DiContainer& c) { c.Bind<int>().FromValue(42); },
         [](DiContainer& c) {
             EXPECT_EQ(c.Resolve<int>(), 42);
             // The same address twice means that the value sits in the binding and is not copied
             // for each request.
             EXPECT_EQ(&c.Resolve<int>(), &c.Resolve<int>());
         }},
        {"new object made on first resolve, then kept", [](DiContainer& c) { c.Bind<Service>().AsCached(); },
         [](DiContainer& c) {
             // Binding alone builds nothing; the first Resolve does.
             EXPECT_EQ(Service::made, 0);
             Service& first = c.Resolve<Service>();
             EXPECT_EQ(&first, &c.Resolve<Service>());
             EXPECT_EQ(Service::made, 1);
         }},
        {"interface to implementation", [](DiContainer& c) { c.Bind<IService>().To<Service>().AsSingle(); },
         [](DiContainer& c) {
             EXPECT_EQ(c.Resolve<IService>().Who(), "Service");
             // The implementation named by To is not itself bound, so it can be reached only
             // through the interface.
             EXPECT_FALSE(c.HasBinding<Service>());
         }},
        {"single: one object per concrete class across bindings",
         [](DiContainer& c) {
             // The second type argument names the class to build and is not a second key.
             // Resolve<Service> below therefore finds just the other binding, where two would be
             // an ambiguity error.
             c.Bind<IService, Service>().AsSingle();
             c.Bind<Service>().AsSingle();
         },
         [](DiContainer& c) {
             // The cast puts both sides in terms of the IService part, so equal addresses mean one
             // object behind two bindings.
             EXPECT_EQ(static_cast<IService*>(&c.Resolve<Service>()), &c.Resolve<IService>());
             EXPECT_EQ(Service::made, 1);
         }},
        {"cached: one object per binding",
         [](DiContainer& c) {
             c.Bind<IService, Service>().AsCached();
             c.Bind<Service>().AsCached();
         },
         [](DiContainer& c) {
             EXPECT_NE(static_cast<IService*>(&c.Resolve<Service>()), &c.Resolve<IService>());
             // One object for each of the two bindings, unlike the single scope above.
             EXPECT_EQ(Service::made, 2);
         }},
        {"resource copy leaves the shipped asset alone",
         [](DiContainer& c) { c.Bind<Settings>().FromResourceCopy("Settings").AsSingle(); },
         [](DiContainer& c) {
             Settings& copy = c.Resolve<Settings>();
             EXPECT_NE(&copy, Resources::Load<Settings>("Settings"));
             EXPECT_EQ(copy.value, 7);
             // Writing 99 to the copy must leave the registered asset at 7, so a changed setting
             // cannot leak into later loads.
             copy.value = 99;
             EXPECT_EQ(Resources::Load<Settings>("Settings")->value, 7);
             EXPECT_EQ(&copy, &c.Resolve<Settings>());
         }},
        {"resource is the shipped asset", [](DiContainer& c) { c.Bind<Settings>().FromResource("Settings"); },
         [](DiContainer& c) { EXPECT_EQ(&c.Resolve<Settings>(), Resources::Load<Settings>("Settings")); }},
        {"method result is owned by the container",
         [](DiContainer& c) {
             // The factory returns a unique_ptr, which passes ownership to the container.
             c.Bind<IService>().FromMethod([](DiContainer&) { return std::make_unique<Service>(); });
         },
         [](DiContainer& c) {
             EXPECT_EQ(c.Resolve<IService>().Who(), "Service");
             EXPECT_EQ(Service::made, 1);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh count and its own container, so neither objects nor bindings
        // carry over from the case before.
        Service::made = 0;
        DiContainer container;
        c.bind(container);
        c.check(container);
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(DiContainerTest, ConstructorInjectionTakesEveryParameterFormThenCallsConstruct) {
    auto container = DiContainer::Create();
    container->Bind<Analytics>().AsSingle();
    Settings settings(5);
    container->BindInstance(settings);
    container->Bind<IService, Service>().AsSingle();
    // The string has no binding, so it is supplied here and matched to the constructor parameter
    // of its type.
    container->Bind<Rating>().AsSingle().WithArguments(std::string("five stars"));

    Rating& rating = container->Resolve<Rating>();
    EXPECT_EQ(rating.analytics, &container->Resolve<Analytics>());
    EXPECT_EQ(rating.settings, &settings);
    EXPECT_EQ(rating.missing, nullptr) << "an unbound pointer parameter is optional";
    EXPECT_EQ(rating.text, "five stars");
    EXPECT_EQ(rating.service.get(), &container->Resolve<IService>());
    // A pointer that is not null with a use count of 0 refers to the object without owning it.
    // Were it an owner, the container would hold the Rating and the Rating would hold the
    // container, and neither could be freed.
    EXPECT_EQ(rating.service.use_count(), 0) << "an object the container owns does not keep it alive";
    EXPECT_EQ(rating.constructAnalytics, rating.analytics);
    EXPECT_EQ(journal, (std::vector<std::string>{"Rating()", "Rating.Construct"}));
}

TEST_F(DiContainerTest, SharedParameterKeepsTheContainerAndItsObjectsAlive) {
    // What a component that outlives its scene does: hold its services through shared_ptr parameters.
    Settings settings;
    // Declared outside the block so that it outlives the local container pointer.
    std::unique_ptr<Rating> survivor;
    {
        auto container = DiContainer::Create();
        container->Bind<Analytics>().AsSingle();
        container->Bind<IService, Service>().AsSingle();
        container->BindInstance(settings);
        // The caller owns this object, so here its shared_ptr parameter does hold a share in the
        // container, without the cycle an object owned by the container would cause.
        survivor = container->Instantiate<Rating>(MakeInjectArguments(std::string()));
    }
    // The local pointer is gone, yet no destructor entry has appeared.
    EXPECT_EQ(journal, (std::vector<std::string>{"Rating()", "Rating.Construct"}));
    EXPECT_EQ(survivor->service->Who(), "Service");
    // analytics is a bare pointer; it remains valid only because the service member keeps the
    // whole container alive.
    EXPECT_EQ(survivor->analytics->events, 0);
    // Runs ~Rating first and then releases its service member, the last hold on the container,
    // which destroys its own objects in turn.
    survivor.reset();
    // Newest first: the Service made last goes first, the Analytics made first goes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"Rating()", "Rating.Construct", "~Rating", "~Service",
                                                 "~Analytics"}));
}

namespace {
struct NeedsMissing {
    using Inject = InjectCtor<Missing&>;
    explicit NeedsMissing(Missing&) {}
};
// Needs NeedsMissing, which in turn needs Missing, and so gives the error text a chain of two to
// report.
struct Top {
    using Inject = InjectCtor<NeedsMissing&>;
    explicit Top(NeedsMissing&) {}
};
} // namespace

TEST_F(DiContainerTest, MissingBindingThrowsNamingTheTypeAndTheChainAndLogsOnce) {
    DiContainer container;
    container.Bind<NeedsMissing>().AsSingle();
    container.Bind<Top>().AsSingle();

    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    std::vector<Case> cases = {
        {[&] { container.Resolve<Missing>(); },
         "No binding for '(anonymous namespace)::Missing' in the container"},
        {[&] { container.Resolve<Top>(); },
         "No binding for '(anonymous namespace)::Missing' in the container (needed by "
         "'(anonymous namespace)::NeedsMissing' <- '(anonymous namespace)::Top')"},
    };
    for (auto& c : cases) {
        log.Clear();
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.expected;
        } catch (const InjectionError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
        // Exactly one entry, although the error of the second case passes through two nested
        // requests. The chain in the text starts with the class that lacked its parameter and ends
        // with the one asked for.
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.expected});
    }
    // TryResolve reports a missing binding as null and does not throw.
    EXPECT_EQ(container.TryResolve<Missing>(), nullptr);
}

namespace {
// Declared ahead because LoopB names it before its definition. Each of the two needs the other in
// its constructor, so neither can be built first.
struct Loop;
struct LoopB {
    using Inject = InjectCtor<Loop&>;
    explicit LoopB(Loop&) {}
};
struct Loop {
    using Inject = InjectCtor<LoopB&>;
    explicit Loop(LoopB&) {}
};
class Marker : public Behaviour {};
} // namespace

TEST_F(DiContainerTest, AmbiguousCircularAndDestroyedBindingsAreClearErrors) {

    DiContainer container;
    container.Bind<int>().FromValue(1);
    container.Bind<int>().FromValue(2);
    container.Bind<Loop>().AsSingle();
    container.Bind<LoopB>().AsSingle();
    Marker& marker = GameObject::Create("marker").AddComponent<Marker>();
    container.BindInstance(marker);
    // The binding remains after its object is gone, so a later Resolve has to notice this and not
    // hand out the dead component.
    DestroyImmediate(marker.GetGameObject());

    struct Case {
        std::function<void()> call;
        std::string fragment;
    };
    std::vector<Case> cases = {
        {[&] { container.Resolve<int>(); }, "More than one binding for 'int'"},
        {[&] { container.Resolve<Loop>(); }, "Circular dependency:"},
        {[&] { container.Resolve<Marker>(); }, "was destroyed"},
    };
    for (auto& c : cases) {
        EXPECT_THROW(c.call(), InjectionError) << c.fragment;
        // The log is not cleared between cases; a count of 1 works because each fragment belongs
        // to one case.
        EXPECT_EQ(log.Count(c.fragment), 1) << c.fragment;
    }
    // Two bindings are an error for Resolve but a normal result here. The sum 1 + 2 = 3 checks
    // both values without relying on their order.
    std::vector<int*> all = container.ResolveAll<int>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(*all[0] + *all[1], 3);
}

namespace {
// A bare value whose number tells which binding answered.
struct Ledger {
    int value = 0;
};
// The second depends on the first through Construct; cycles through Construct methods resolve.
struct First {
    // Writing struct in the parameter declares Second in the enclosing namespace ahead of its
    // definition; storing a pointer does not need the complete type.
    void Construct(struct Second& s) { second = &s; }
    Second* second = nullptr;
};
struct Second {
    void Construct(First& f) { first = &f; }
    First* first = nullptr;
};
} // namespace

TEST_F(DiContainerTest, CycleThroughConstructMethodsResolvesToTheObjectsBeingBuilt) {
    DiContainer container;
    container.Bind<First>().AsSingle();
    container.Bind<Second>().AsSingle();
    First& first = container.Resolve<First>();
    ASSERT_NE(first.second, nullptr);
    // First already exists when its Construct asks for Second, so the Construct of Second can be
    // given that same object. A cycle through constructors has no finished object to pass on,
    // which is why Loop fails.
    EXPECT_EQ(first.second->first, &first);
}

namespace {
class BannerAd {
public:
    using Inject = InjectCtor<std::string, bool>;
    BannerAd(std::string unit, bool autoFetch) : unit(std::move(unit)), autoFetch(autoFetch) {}
    virtual ~BannerAd() = default;
    std::string unit;
    bool autoFetch;
};
// Adds nothing but a type of its own, to show that a condition naming the base class also covers a
// subclass.
class MediationBanner : public BannerAd {
public:
    using Inject = InjectCtor<std::string, bool>;
    using BannerAd::BannerAd;
};
class InterstitialAd {
public:
    using Inject = InjectCtor<std::string, bool>;
    InterstitialAd(std::string unit, bool autoFetch) : unit(std::move(unit)), autoFetch(autoFetch) {}
    std::string unit;
    bool autoFetch;
};
} // namespace

TEST_F(DiContainerTest, ConditionalValuesReachOnlyTheClassesTheyAreMeantFor) {
    DiContainer container;
    // Two string bindings do not clash here, because each condition lets only one of them through
    // for a given class.
    container.Bind<std::string>().FromValue("banner-unit").WhenInjectedInto<BannerAd>();
    container.Bind<std::string>().FromValue("interstitial-unit").WhenInjectedInto<InterstitialAd>();
    container.Bind<bool>().FromValue(true).WhenInjectedInto<BannerAd, InterstitialAd>();
    container.Bind<BannerAd>().To<MediationBanner>().AsSingle();
    container.Bind<InterstitialAd>().AsSingle();

    EXPECT_EQ(container.Resolve<BannerAd>().unit, "banner-unit") << "a subclass counts as the class";
    EXPECT_TRUE(container.Resolve<BannerAd>().autoFetch);
    EXPECT_EQ(container.Resolve<InterstitialAd>().unit, "interstitial-unit");
    // A direct request has no class being injected into, so neither condition matches and Resolve
    // throws as if nothing were bound.
    EXPECT_FALSE(container.HasBinding<std::string>()) << "not for a top-level request";
    EXPECT_THROW(container.Resolve<std::string>(), InjectionError);
}

namespace {
class ITick {
public:
    virtual ~ITick() = default;
};
// IInitializable is not in the Interfaces list, yet the test below finds the class under it as
// well; the list adds ITick.
class Controller : public IInitializable, public ITick {
public:
    using Interfaces = InterfaceList<ITick>;
    explicit Controller(std::string n = "controller") : name(std::move(n)) {}
    void Initialize() override {
        journal.push_back("Initialize " + name);
        ++initializeCount;
    }
    std::string name;
    int initializeCount = 0;
};
// Has no Interfaces list at all and is still bound as IInitializable by BindInterfacesTo.
class Other : public IInitializable {
public:
    void Initialize() override { journal.push_back("Initialize other"); }
};
} // namespace

TEST_F(DiContainerTest, InterfacesAndSelfShareOneObjectAndAreInitialisedOnceInBindingOrder) {
    DiContainer container;
    container.BindInterfacesAndSelfTo<Controller>().AsSingle();
    container.BindInterfacesTo<Other>().AsSingle();

    Controller& controller = container.Resolve<Controller>();
    // Casting back to the class allows the addresses to be compared, as the ITick part need not
    // sit at the start of the object.
    EXPECT_EQ(dynamic_cast<Controller*>(&container.Resolve<ITick>()), &controller);
    EXPECT_FALSE(container.HasBinding<Other>()) << "BindInterfacesTo leaves the class itself unbound";
    // One from each of the two bindings; collecting several under one interface is not an
    // ambiguity.
    EXPECT_EQ(container.ResolveAll<IInitializable>().size(), 2u);

    container.Bind<Service>().AsSingle().NonLazy();
    // Builds what is marked NonLazy; nothing in this test asks for Service by Resolve.
    container.ResolveNonLazy();
    EXPECT_EQ(Service::made, 1) << "NonLazy objects are made without being asked for";

    container.InitializeAll();
    // The second call must do nothing, so the journal still holds two entries and the counter
    // stays at 1.
    container.InitializeAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"Initialize controller", "Initialize other"}));
    EXPECT_EQ(controller.initializeCount, 1);
}

TEST_F(DiContainerTest, ChildAsksItsParentAndItsOwnBindingsWin) {
    auto parent = DiContainer::Create();
    parent->Bind<Ledger>().FromValue(Ledger{1});
    parent->Bind<Analytics>().AsSingle();
    auto child = DiContainer::Create(parent);
    child->Bind<Ledger>().FromValue(Ledger{2});

    EXPECT_EQ(child->Resolve<Ledger>().value, 2);
    // The object belongs to the parent and is shared; the child does not build one of its own.
    EXPECT_EQ(&child->Resolve<Analytics>(), &parent->Resolve<Analytics>());
    EXPECT_TRUE(child->HasBinding<Analytics>());
    // HasBinding also looks in the parent, whereas this one stops at the child.
    EXPECT_FALSE(child->HasLocalBinding<Analytics>());
    // A container can be resolved from itself without a binding, and the child answers before its
    // parent does.
    EXPECT_EQ(&child->Resolve<DiContainer>(), child.get());
    EXPECT_TRUE(child->Unbind<Ledger>());
    // With its own binding removed, the child falls back to the parent's value of 1.
    EXPECT_EQ(child->Resolve<Ledger>().value, 1);
    // Unbind does not reach into the parent, so there is nothing left for it to remove here.
    EXPECT_FALSE(child->Unbind<Ledger>());
}

namespace {
// An installer needs no base class; a static Install taking the container is enough.
struct PlainInstaller {
    static void Install(DiContainer& c) {
        journal.push_back("plain");
        c.Bind<Ledger>().FromValue(Ledger{10});
    }
};
class KeepingInstaller : public Installer<KeepingInstaller> {
public:
    void InstallBindings() override {
        // Resolves while bindings are still being installed, so it depends on PlainInstaller
        // having bound Ledger first; in the opposite order this would throw.
        journal.push_back("keeping sees " + std::to_string(Container().Resolve<Ledger>().value));
        Container().Bind<Analytics>().AsSingle();
    }
};
} // namespace

TEST_F(DiContainerTest, InstallersRunInTheOrderTheyAreInstalled) {
    DiContainer container;
    container.Install<PlainInstaller>();
    // The inherited static Install runs InstallBindings, with Container() referring to the
    // container passed in.
    KeepingInstaller::Install(container);
    EXPECT_EQ(journal, (std::vector<std::string>{"plain", "keeping sees 10"}));
    EXPECT_TRUE(container.HasBinding<Analytics>());
}

TEST_F(DiContainerTest, InstantiateMakesAnUnboundObjectOwnedByTheCaller) {
    DiContainer container;
    container.Bind<Analytics>().AsSingle();
    Settings settings;
    container.BindInstance(settings);
    container.Bind<IService, Service>().AsSingle();
    std::unique_ptr<Rating> rating = container.Instantiate<Rating>(MakeInjectArguments(std::string("given")));
    EXPECT_EQ(rating->text, "given");
    // Building the object leaves no binding behind, so the container does not know the class
    // afterwards.
    EXPECT_FALSE(container.HasBinding<Rating>());
    rating.reset();
    // ~Rating is the last entry: the services it used remain, because the container that owns them
    // is still there.
    EXPECT_EQ(journal.back(), "~Rating");
}
