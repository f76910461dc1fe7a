/*
 * Tests injection of scene components through their Construct methods, prefab instantiation
 * through a container, and factories that make products on request. The components write to one
 * shared journal as they are injected and woken, so a test can compare the exact order of events
 * with an expected list. The fixture binds Bus and Rating as singles before each test, which lets
 * a test compare an injected pointer with the address the container resolves. Failing calls are
 * checked twice: by the exception they throw and by the number of matching log entries.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InjectableBehaviour.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/di/PrefabFactory.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// Global because components are made by AddComponent or a prefab builder, with no parameter for a
// recorder. It outlives each test, so SetUp clears it.
std::vector<std::string> journal;

struct Bus {
    int fired = 0;
};
struct Rating {
    int checks = 0;
};

// Records, per component, whether its dependencies were there by the time it woke.
class Popup : public InjectableBehaviour<Popup> {
public:
    // Both parameters are references, so both bindings must exist. When one is missing, this body
    // does not run and the journal gets no entry.
    void Construct(Bus& b, Rating& r) {
        bus = &b;
        rating = &r;
        journal.push_back(GetGameObject().Name() + ".Popup.Construct");
    }
    void Awake() override {
        // Taken from the pointer at wake time, so an injection that comes later leaves the flag
        // false.
        injectedBeforeAwake = bus != nullptr;
        journal.push_back(GetGameObject().Name() + ".Popup.Awake");
    }
    Bus* bus = nullptr;
    Rating* rating = nullptr;
    bool injectedBeforeAwake = false;
};

// A subclass with its own Construct: the base's runs first.
class GdprPopup : public InjectableBehaviour<GdprPopup, Popup> {
public:
    // Takes only what the subclass adds. Bus still arrives through the base's Construct, and
    // ownRating and the inherited rating come from the same single binding.
    void Construct(Rating& r) {
        ownRating = &r;
        journal.push_back(GetGameObject().Name() + ".GdprPopup.Construct");
    }
    Rating* ownRating = nullptr;
};

// A subclass without a Construct of its own is injected as its base.
class UpdatePopup : public InjectableBehaviour<UpdatePopup, Popup> {};

// Has no Construct, so injection passes it by. It also serves as the prefab component that is not
// a Popup.
class Plain : public Behaviour {};

} // namespace

class InjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        container.Bind<Bus>().AsSingle();
        container.Bind<Rating>().AsSingle();
    }
    // Members are destroyed in reverse order, so the container goes before the log and the engine.
    Engine engine;
    LogCapture log;
    DiContainer container;
};

TEST_F(InjectionTest, InjectGameObjectReachesEveryInjectableComponentOfTheTreeDepthFirst) {
    GameObject& root = GameObject::Create("root");
    root.AddComponent<Plain>();
    root.AddComponent<Popup>();
    GameObject& a = GameObject::Create("a", &root.GetTransform());
    a.AddComponent<GdprPopup>();
    GameObject& a1 = GameObject::Create("a1", &a.GetTransform());
    a1.AddComponent<UpdatePopup>();
    GameObject& b = GameObject::Create("b", &root.GetTransform());
    b.SetActive(false);
    b.AddComponent<Popup>();
    // Drops whatever was written while the tree was being built, so the comparison below sees only
    // the entries of InjectGameObject.
    journal.clear();

    container.InjectGameObject(root);

    // A child comes before its parent's next sibling: a1 precedes b. The GdprPopup on a gives two
    // entries, the UpdatePopup on a1 gives only the base's, and Plain gives none.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.Popup.Construct", "a.Popup.Construct", "a.GdprPopup.Construct",
                                        "a1.Popup.Construct", "b.Popup.Construct"}));
    auto* gdpr = a.GetComponent<GdprPopup>();
    EXPECT_EQ(gdpr->bus, &container.Resolve<Bus>());
    EXPECT_EQ(gdpr->ownRating, &container.Resolve<Rating>());
    EXPECT_NE(b.GetComponent<Popup>()->bus, nullptr) << "inactive objects are injected too";
}

TEST_F(InjectionTest, InjectCallsConstructThroughABasePointer) {
    GameObject& go = GameObject::Create("go");
    // The static type is reduced to Component, so Inject has to find GdprPopup's Construct from
    // the object itself.
    Component& asComponent = go.AddComponent<GdprPopup>();
    container.Inject(asComponent);
    EXPECT_NE(go.GetComponent<GdprPopup>()->ownRating, nullptr);
}

TEST_F(InjectionTest, PrefabInstancesAreInjectedBeforeAnyOfThemWakes) {
    Prefab prefab = Prefab::Make<Popup>("Dialog", [](GameObject& go) -> Popup& {
        // The child's Popup is added before the root's, the reverse of tree order, so the journal
        // can tell injection order from wake order.
        GameObject::Create("inner", &go.GetTransform()).AddComponent<Popup>();
        return go.AddComponent<Popup>();
    });
    Popup& popup = container.InstantiatePrefabForComponent<Popup>(prefab);
    EXPECT_TRUE(popup.injectedBeforeAwake);
    GameObject& inner = *popup.GetGameObject().Children().front();
    EXPECT_TRUE(inner.GetComponent<Popup>()->injectedBeforeAwake);
    // Injection walks the tree; waking follows the order the builder added the components in.
    EXPECT_EQ(journal, (std::vector<std::string>{"Dialog(Clone).Popup.Construct", "inner.Popup.Construct",
                                                 "inner.Popup.Awake", "Dialog(Clone).Popup.Awake"}));
}

TEST_F(InjectionTest, APrefabWithoutTheComponentOrWithAMissingDependencyLeavesNothingBehind) {
    Prefab plain =
        Prefab::Make<Plain>("Plain", [](GameObject& go) -> Plain& { return go.AddComponent<Plain>(); });
    // The instance has to carry a Popup; with only a Plain on it the call throws and logs one
    // error naming the prefab and the wanted type.
    EXPECT_THROW(container.InstantiatePrefabForComponent<Popup>(plain), InjectionError);
    EXPECT_EQ(log.Count("Prefab 'Plain' has no component '(anonymous namespace)::Popup'"), 1);

    // Has none of the fixture's bindings, so injecting Popup fails on its first parameter, Bus.
    DiContainer bare;
    Prefab dialog =
        Prefab::Make<Popup>("Dialog", [](GameObject& go) -> Popup& { return go.AddComponent<Popup>(); });
    EXPECT_THROW(bare.InstantiatePrefab(dialog), InjectionError);
    EXPECT_EQ(log.Count("No binding for '(anonymous namespace)::Bus'"), 1);
    // Asks for the base type Behaviour rather than Popup, so a Plain left over from the first
    // failed call would be found as well.
    EXPECT_EQ(FindObjectOfType<Behaviour>(true), nullptr);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "Dialog(Clone).Popup.Awake") == journal.end());
}

namespace {

class Handler : public InjectableBehaviour<Handler> {
public:
    // With the product as the only template argument, Create takes no parameters.
    class Factory : public PlaceholderFactory<Handler> {};
    void Construct(Bus& b) { bus = &b; }
    Bus* bus = nullptr;
};

// Template to component, served by a factory that keeps the container.
class PopupFactory : public IFactory<Prefab, Popup> {
public:
    using Inject = InjectCtor<DiContainer&>;
    // The container supplies itself for the DiContainer& listed in InjectCtor. Only a reference is
    // kept, so the container must outlive the factory.
    explicit PopupFactory(DiContainer& c) : container(c) {}
    Popup& Create(Prefab popupTemplate) override {
        // Written before instantiating, so it precedes the product's own Construct entries.
        journal.push_back("PopupFactory.Create " + popupTemplate.Name());
        return container.InstantiatePrefabForComponent<Popup>(popupTemplate);
    }
    DiContainer& container;
};
// The last template argument is the product and those before it are the parameters of Create.
class PopupMaker : public PlaceholderFactory<Prefab, Popup> {};

class SdkComponent : public InjectableBehaviour<SdkComponent> {
public:
    void Construct(Rating& r) { rating = &r; }
    Rating* rating = nullptr;
};
class SdkFactory : public PlaceholderFactory<const Prefab&, SdkComponent> {};

struct Report {
    using Inject = InjectCtor<Bus&, std::string, int>;
    // InjectCtor lists the same types in the same order, so the two must be changed together. Bus
    // comes from the container, the title and number from the caller of Create.
    Report(Bus& b, std::string t, int n) : bus(&b), title(std::move(t)), number(n) {}
    Bus* bus;
    std::string title;
    int number;
};
// The product is a unique_ptr, so the caller owns the Report. The component factories return
// references to components that live on game objects.
class ReportFactory : public PlaceholderFactory<std::string, int, std::unique_ptr<Report>> {};

class UnboundFactory : public PlaceholderFactory<Handler> {};

} // namespace

TEST_F(InjectionTest, PrefabFactoryMakesANewInjectedComponentPerCreate) {
    Prefab handlerTemplate = Prefab::Make<Handler>(
        "Handler", [](GameObject& go) -> Handler& { return go.AddComponent<Handler>(); });
    // Each Create instantiates the template again, so two calls give two components that share the
    // one Bus.
    container.BindFactory<Handler::Factory>().FromComponentInNewPrefab(handlerTemplate);

    auto& factory = container.Resolve<Handler::Factory>();
    Handler& first = factory.Create();
    Handler& second = factory.Create();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.bus, &container.Resolve<Bus>());
    EXPECT_EQ(second.bus, &container.Resolve<Bus>());
    EXPECT_EQ(first.GetGameObject().Name(), "Handler(Clone)");
}

TEST_F(InjectionTest, TemplateFactoriesMapTheGivenTemplateToItsComponent) {
    Prefab gdpr = Prefab::Make<GdprPopup>(
        "Gdpr", [](GameObject& go) -> GdprPopup& { return go.AddComponent<GdprPopup>(); });
    Prefab sdk = Prefab::Make<SdkComponent>(
        "Sdk", [](GameObject& go) -> SdkComponent& { return go.AddComponent<SdkComponent>(); });
    // PopupMaker is served by the hand-written PopupFactory, SdkFactory by the ready-made
    // PrefabFactory.
    container.BindFactory<PopupMaker>().FromFactory<PopupFactory>();
    container.BindFactory<SdkFactory>().FromFactory<PrefabFactory<SdkComponent>>();

    Popup& popup = container.Resolve<PopupMaker>().Create(gdpr);
    // PopupMaker promises only a Popup; the template passed to Create decides the concrete class.
    EXPECT_NE(dynamic_cast<GdprPopup*>(&popup), nullptr);
    EXPECT_NE(static_cast<GdprPopup&>(popup).ownRating, nullptr);
    EXPECT_EQ(journal.front(), "PopupFactory.Create Gdpr");

    SdkComponent& made = container.Resolve<SdkFactory>().Create(sdk);
    EXPECT_EQ(made.rating, &container.Resolve<Rating>());
}

TEST_F(InjectionTest, PlainProductsGetTheCreateParametersAsConstructorArguments) {
    // No source is named here: the container builds Report through its InjectCtor, filling the
    // string and int with "weekly" and 3 and resolving Bus itself.
    container.BindFactory<ReportFactory>();
    std::unique_ptr<Report> report = container.Resolve<ReportFactory>().Create("weekly", 3);
    EXPECT_EQ(report->title, "weekly");
    EXPECT_EQ(report->number, 3);
    EXPECT_EQ(report->bus, &container.Resolve<Bus>());
}

TEST_F(InjectionTest, AFactoryWithoutASourceFailsClearly) {
    container.BindFactory<UnboundFactory>();
    // Binding without a source is accepted; the error comes when the factory is resolved.
    EXPECT_THROW(container.Resolve<UnboundFactory>(), InjectionError);
    EXPECT_EQ(log.Count("was bound without saying how it makes its product"), 1);

    // Made by hand rather than by a container, so nothing gave it an implementation and the
    // failure waits until Create.
    UnboundFactory loose;
    EXPECT_THROW(loose.Create(), InjectionError);
    EXPECT_EQ(log.Count("has no implementation"), 1);
}
