/*
 * Exercises the popup layer from template to closing: prefabs built in code go to an installer,
 * the handler clones one for each successful Show, and the tests watch the copy's activation,
 * animation, injection and removal. The fixture prepares a canvas, a container and a signal bus; a
 * test then calls Install with its templates before using the handler. Install also subscribes to
 * the close signal and records the names of closed popups in closedNames. Tests move time forward
 * by running engine frames, so the state between two steps can be checked exactly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/popups/ZuvoPopup.h"
#include "framework/popups/ZuvoPopupHandler.h"
#include "framework/popups/ZuvoPopupHandlerInstaller.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

using namespace framework;

namespace {

class PlainPopup : public ZuvoPopup {
public:
    // Counts starts, so a test can tell a popup not yet started (0) from one started twice (2).
    int inits = 0;
    bool signalBusSeen = false;

protected:
    void Init() override { ++inits; }
};

// Adds nothing, so only its type sets it apart from PlainPopup; that makes it the probe for
// matching by exact type.
class DerivedPopup : public PlainPopup {};

// Shows subclasses' view of the services the popup base is injected with.
class ServicesPopup : public ZuvoPopup {
public:
    RatingService* Rating() const { return ratingService; }
    ZuvoAnalytics* Analytics() const { return zuvoAnalytics; }
    NotificationService* Notifications() const { return notificationService; }

protected:
    void Init() override {}
};

// Unrelated to PlainPopup apart from the common base, for tests that need a second popup type in
// the list.
class OtherPopup : public ZuvoPopup {
protected:
    void Init() override {}
};

// A dependency the popup base knows nothing about, used to see whether a subclass gets its own
// injection.
struct PopupText {
    std::string value = "from the container";
};

// A popup with an injection method of its own, as the framework's popups have.
class InjectedPopup : public engine::InjectableBehaviour<InjectedPopup, ZuvoPopup> {
public:
    // Keeps only the address, so the container's object has to outlive the popup's use of it.
    void Construct(PopupText& given) { text = &given; }
    PopupText* text = nullptr;
    std::string initText;

protected:
    // Copies the text at start time, which proves that injection came before Init and not merely
    // at some point.
    void Init() override { initText = text ? text->value : "not injected"; }
};

// What the editor would hold: an inactive root, away from the origin, with a background image and a
// content child; either part can be left out.
template <class T>
engine::Prefab MakeTemplate(const std::string& name, bool withBackground = true, bool withContent = true) {
    return engine::Prefab::Make<T>(name, [withBackground, withContent](engine::GameObject& go) -> T& {
        go.EnsureRectTransform();
        // A copy therefore begins inactive, and it is up to Show, at once or after its delay, to
        // activate it.
        go.SetActive(false);
        // The offset gives the centring checks their meaning: a copy left where the template stood
        // would be at (40, 25), not at zero.
        go.GetTransform().SetLocalPosition(glm::vec3(40.0f, 25.0f, 0.0f));
        auto& popup = go.AddComponent<T>();
        if (withBackground) {
            auto& backgroundObject = engine::GameObject::CreateUI("Background", &go.GetTransform());
            auto& image = backgroundObject.AddComponent<engine::Image>();
            // The alpha of 0.8 is the fade's target. Being neither 0 nor 1, it shows that the fade
            // ends at the template's own value and not at full opacity.
            image.SetColor(engine::Color(0.1f, 0.2f, 0.3f, 0.8f));
            popup.background = &image;
        }
        if (withContent) popup.popupContent = &engine::GameObject::CreateUI("Content", &go.GetTransform());
        return popup;
    });
}

// Holds the scene and container one test works with. A test may swap in a new container and call
// Install again; bus and closed then follow the new container, while closedNames goes on
// collecting.
class PopupHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets one frame pass first, so popups are shown between frames and not before the engine
        // has run at all.
        engine.RunFrames(1);
        parent = &engine::GameObject::CreateUI("PopupCanvas");
        installerObject = &engine::GameObject::Create("PopupInstaller");
        container = engine::DiContainer::Create();
        // Install resolves the signal bus from this container, so a test that replaces the
        // container has to repeat this step.
        engine::SignalBusInstaller::Install(*container);
    }

    // Installs the popup layer the way the scene does and gives back its handler.
    ZuvoPopupHandler& Install(std::vector<engine::Prefab> templates) {
        auto& installer = installerObject->AddComponent<ZuvoPopupHandlerInstaller>();
        // The parent and the templates must be filled in before InstallInto, which hands them on
        // to the container's bindings.
        installer.popupHandlerSettings.transform = &parent->GetTransform();
        installer.popupHandlerSettings.popupTemplates = std::move(templates);
        installer.InstallInto(*container);
        bus = &container->Resolve<engine::SignalBus>();
        // Assigning to closed drops the subscription from an earlier Install. The popup's name is
        // copied inside the callback, because the object may not exist any more when the test
        // looks.
        closed = bus->Subscribe<ZuvoPopupOnCloseSignal>([this](const ZuvoPopupOnCloseSignal& signal) {
            ZuvoPopup* popup = signal.GetZuvoPopup();
            closedNames.push_back(popup ? popup->GetGameObject().Name() : std::string("(gone)"));
        });
        // The container owns the handler, so the reference is good only while that container
        // lives.
        return container->Resolve<ZuvoPopupHandler>();
    }

    // A null entry becomes "(null)", so a stale list shows up as a readable mismatch and not as a
    // crash.
    static std::vector<std::string> Names(const std::vector<ZuvoPopup*>& popups) {
        std::vector<std::string> names;
        for (ZuvoPopup* popup : popups)
            names.push_back(popup ? popup->GetGameObject().Name() : "(null)");
        return names;
    }

    engine::Engine engine;
    engine::GameObject* parent = nullptr;
    engine::GameObject* installerObject = nullptr;
    std::shared_ptr<engine::DiContainer> container;
    engine::SignalBus* bus = nullptr;
    engine::Subscription closed;
    std::vector<std::string> closedNames;
};

// The content's scale and the background's alpha, frame by frame, for a popup shown between frames at
// 60 frames a second: the first step runs inside Show, then one step per frame. Scale follows the
// out-back curve over 0.25 s (overshooting to about 1.1) and lands on exactly 1; the alpha rises on a
// quarter sine to the template's 0.8 over 0.2 s.
TEST_F(PopupHandlerTest, ShowAnimatesScaleAndFadeOnTheirCurves) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain")});
    PlainPopup* popup = handler.Show<PlainPopup>();
    ASSERT_NE(popup, nullptr);
    engine::Transform& content = popup->popupContent->GetTransform();
    engine::Image& background = *popup->background;

    struct Sample {
        int framesAfterShow;
        float scale;
        float alphaShare; // of the target alpha
    };
    // Row n is the state after n + 1 steps of 1/60 s. Row 8 is at 0.15 s, 0.6 of the scale's 0.25
    // s, where the curve gives 1.09935. Row 5 is at 0.1 s, half of the fade's 0.2 s, and the sine
    // of 45 degrees is 0.70711. The fade is complete in row 11 (0.2 s), the scale in row 14 (0.25
    // s).
    const std::vector<Sample> samples = {
        {0, 0.28578055f, 0.13052620f},
        {1, 0.51944709f, 0.25881905f},
        {2, 0.70580232f, 0.38268350f},
        {4, 0.95578969f, 0.60876147f},
        {5, 1.02902746f, 0.70710680f},
        {8, 1.09935164f, 0.92387953f},
        {11, 1.04645061f, 1.0f},
        {12, 1.02384651f, 1.0f},
        {13, 1.00676215f, 1.0f},
        {14, 1.0f, 1.0f},
        {15, 1.0f, 1.0f},
        {30, 1.0f, 1.0f},
    };
    int frames = 0;
    for (const Sample& s : samples) {
        // Runs only the frames missing since the last row, for example two between rows 2 and 4,
        // so the rows must stay in rising order.
        engine.RunFrames(s.framesAfterShow - frames);
        frames = s.framesAfterShow;
        SCOPED_TRACE("frames after Show: " + std::to_string(frames));
        glm::vec3 scale = content.LocalScale();
        EXPECT_NEAR(scale.x, s.scale, 1e-5f);
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        // The table stores shares of the target: a share of 0.70710680 means an alpha of about
        // 0.5657 here.
        EXPECT_NEAR(background.GetColor().a, 0.8f * s.alphaShare, 1e-5f);
        // The fade may change the alpha only; the template's red has to survive each step.
        EXPECT_FLOAT_EQ(background.GetColor().r, 0.1f);
    }
    // The routines end on the exact targets, not merely near them.
    EXPECT_EQ(content.LocalScale(), glm::vec3(1.0f));
    // Compared without tolerance: a fade that stopped at its last computed step could end a
    // rounding error away from 0.8.
    EXPECT_EQ(background.GetColor().a, 0.8f);
    // Only the content is scaled; the popup's own object keeps its scale.
    EXPECT_EQ(popup->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(PopupHandlerTest, ShownPopupIsParentedCentredInjectedAndInitialisedOnce) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain")});
    PlainPopup* popup = handler.Show<PlainPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(popup->GetTransform().LocalPosition(), glm::vec3(0.0f));
    // Activation and start are separate: right after Show the object is active, yet Init has not
    // run.
    EXPECT_EQ(popup->inits, 0) << "Init runs when the popup starts, in the next frame";
    // Three frames and not one, so that an Init repeated in a later frame would be caught.
    engine.RunFrames(3);
    EXPECT_EQ(popup->inits, 1);
    EXPECT_EQ(Names(handler.ActivePopups()), std::vector<std::string>{"Plain(Clone)"});

    // Close reaches the bus the popup was injected with.
    popup->Close();
    // No frame runs between Close and this check, so the signal must be delivered within the call.
    EXPECT_EQ(closedNames, std::vector<std::string>{"Plain(Clone)"});
    EXPECT_TRUE(handler.ActivePopups().empty());
    // With nothing of the type left to close, Hide reports false.
    EXPECT_FALSE(handler.Hide<PlainPopup>());
}

TEST_F(PopupHandlerTest, SubclassInjectionRunsAfterTheBaseOne) {
    // Bound before Show, because the container has to supply the popup's Construct argument while
    // the copy is made.
    container->Bind<PopupText>().AsSingle();
    auto& handler = Install({MakeTemplate<InjectedPopup>("Injected")});
    InjectedPopup* popup = handler.Show<InjectedPopup>();
    ASSERT_NE(popup, nullptr);
    // Init fills initText, and it runs only in the frame after Show.
    engine.RunFrames(1);
    EXPECT_EQ(popup->initText, "from the container");
    popup->Close(); // the base's bus came in too
    EXPECT_EQ(closedNames, std::vector<std::string>{"Injected(Clone)"});
}

TEST_F(PopupHandlerTest, PartsLeftEmptyInTheTemplate) {
    struct Case {
        const char* name;
        bool withBackground;
        bool withContent;
    };
    for (const Case& c :
         {Case{"NoBackground", false, true}, Case{"NoContent", true, false}, Case{"Neither", false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh container, so its handler knows just the one template and can't
        // pick that of the case before.
        container = engine::DiContainer::Create();
        engine::SignalBusInstaller::Install(*container);
        auto& handler = Install({MakeTemplate<PlainPopup>(c.name, c.withBackground, c.withContent)});
        PlainPopup* popup = handler.Show<PlainPopup>();
        ASSERT_NE(popup, nullptr);
        // Without a content part the popup's own object is the one that grows.
        engine::Transform& scaled =
            c.withContent ? popup->popupContent->GetTransform() : popup->GetTransform();
        if (!c.withContent) {
            // The empty content field is filled with the popup's own object, so the animation has
            // something to scale.
            EXPECT_EQ(popup->popupContent.Get(), &popup->GetGameObject());
        }
        // The same figures as in the curve test: row 0 here and row 8 after eight more frames, so
        // a missing part must not shift the timing.
        EXPECT_NEAR(scaled.LocalScale().x, 0.28578055f, 1e-5f);
        engine.RunFrames(8);
        EXPECT_NEAR(scaled.LocalScale().x, 1.09935164f, 1e-5f);
        // Makes 18 frames in all, past frame 14 where the scale reaches 1.
        engine.RunFrames(10);
        EXPECT_EQ(scaled.LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(popup->inits, 1);
        // Closes the popup while its handler still exists; the next case replaces the container.
        handler.CloseAllPopups();
    }
}

TEST_F(PopupHandlerTest, EaseOutBackIsTheScaleCurve) {
    struct Case {
        float start, end, value, expected;
    };
    // The value is the fraction of the way from start to end, and the result may overshoot: from 2
    // to 4 at 0.5 the factor is 1.0876975, giving 4.175395, beyond the end. The last case runs
    // downwards and still lands on its end.
    for (const Case& c : {Case{0, 1, 0, 0}, Case{0, 1, 1, 1}, Case{0, 1, 0.6f, 1.09935164f},
                          Case{2, 4, 0.5f, 2.0f + 2.0f * 1.0876975f}, Case{1, 0, 1, 0}}) {
        EXPECT_NEAR(ZuvoPopup::EaseOutBack(c.start, c.end, c.value), c.expected, 1e-5f)
            << c.start << " " << c.end << " " << c.value;
    }
}

TEST_F(PopupHandlerTest, TemplatesMatchByExactType) {
    // Only a subclass of the type asked for: no match, the error line, nothing made.
    {
        auto& handler = Install({MakeTemplate<DerivedPopup>("Derived")});
        // Started after Install, so the expected list holds only what Show itself reports.
        engine::LogCapture log;
        EXPECT_EQ(handler.Show<PlainPopup>(), nullptr);
        EXPECT_EQ(
            log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "Popup can not be found on PopupManager List. Please add template to list on PopupManager"});
        EXPECT_TRUE(handler.ActivePopups().empty());
        // The handler's list could be empty while a stray copy sat in the scene, so the scene is
        // searched as well.
        EXPECT_EQ(engine::GameObject::Find("Derived(Clone)"), nullptr);
        // The subclass itself matches its own type.
        EXPECT_NE(handler.Show<DerivedPopup>(), nullptr);
    }
    // Two templates of the type: the first in list order is used, past one of another type.
    container = engine::DiContainer::Create();
    engine::SignalBusInstaller::Install(*container);
    installerObject = &engine::GameObject::Create("SecondInstaller");
    // Other is passed over as another type and Derived2 as a mere subclass, so the third entry is
    // the first match. The copy's name tells which template was used.
    auto& handler = Install({MakeTemplate<OtherPopup>("Other"), MakeTemplate<DerivedPopup>("Derived2"),
                             MakeTemplate<PlainPopup>("First"), MakeTemplate<PlainPopup>("Second")});
    PlainPopup* popup = handler.Show<PlainPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject().Name(), "First(Clone)");
}

TEST_F(PopupHandlerTest, TwoShowsMakeTwoPopupsListedInCallOrder) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain"), MakeTemplate<OtherPopup>("Other")});
    PlainPopup* first = handler.Show<PlainPopup>();
    OtherPopup* other = handler.Show<OtherPopup>();
    PlainPopup* second = handler.Show<PlainPopup>();
    ASSERT_TRUE(first && other && second);
    EXPECT_NE(first, second);
    // A second Show of a type already open makes a new popup instead of returning the first, and
    // the list follows the calls without grouping by type.
    EXPECT_EQ(handler.ActivePopups(), (std::vector<ZuvoPopup*>{first, other, second}));
}

TEST_F(PopupHandlerTest, DelayedShowListsAtOnceAndActivatesAfterTheDelay) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain")});
    // Read before Show, so the delay is measured from the call itself.
    double shownAt = engine::Time::Elapsed();
    PlainPopup* popup = handler.Show<PlainPopup>(2.0f);
    ASSERT_NE(popup, nullptr);
    // A waiting popup is already listed, which is what lets Hide and CloseAllPopups reach it
    // before it appears.
    EXPECT_EQ(handler.ActivePopups(), std::vector<ZuvoPopup*>{popup});
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->GetTransform().Parent(), &parent->GetTransform());

    // Stops 0.1 s short of the delay, where the popup must be neither active nor started.
    engine.RunFor(1.9);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->inits, 0);
    ASSERT_TRUE(engine.RunUntil([&] { return popup->GetGameObject().ActiveSelf(); }, 1.0));
    double activatedAfter = engine::Time::Elapsed() - shownAt;
    // The small allowance covers rounding in the summed frame times.
    EXPECT_GE(activatedAfter, 2.0 - 1e-6);
    // Activation can fall only on a frame, so up to one frame of lateness is normal; a frame and a
    // half allows 0.025 s, so the limit is 2.025 s.
    EXPECT_LT(activatedAfter, 2.0 + 1.5 / 60.0);
    // Activated in a frame's timer phase, its first animation step has run there.
    EXPECT_NEAR(popup->popupContent->GetTransform().LocalScale().x, 0.28578055f, 1e-5f);
    EXPECT_EQ(popup->GetTransform().LocalPosition(), glm::vec3(0.0f));
    engine.RunFrames(1);
    EXPECT_EQ(popup->inits, 1);
}

TEST_F(PopupHandlerTest, DelayedPopupClosedBeforeItsDelayNeverWakes) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain")});
    PlainPopup* popup = handler.Show<PlainPopup>(1.0f);
    ASSERT_TRUE(handler.Hide<PlainPopup>());
    // A popup that was never active still sends its close signal.
    EXPECT_EQ(closedNames, std::vector<std::string>{"Plain(Clone)"});
    (void)popup;
    // Goes past the 1 s delay, so an activation still pending would have had its chance to touch
    // the closed popup.
    engine.RunFor(1.5);
    EXPECT_TRUE(handler.ActivePopups().empty());
    EXPECT_EQ(engine::GameObject::Find("Plain(Clone)"), nullptr);
}

TEST_F(PopupHandlerTest, HideClosesTheFirstPopupOfExactlyThatType) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain"), MakeTemplate<DerivedPopup>("Derived"),
                             MakeTemplate<OtherPopup>("Other")});
    PlainPopup* first = handler.Show<PlainPopup>();
    DerivedPopup* derived = handler.Show<DerivedPopup>();
    PlainPopup* second = handler.Show<PlainPopup>();
    engine.RunFrames(2);

    // A shown subclass is not a match for its base type, nor the reverse.
    EXPECT_TRUE(handler.Hide<PlainPopup>());
    // Only the oldest PlainPopup goes; the others keep their order.
    EXPECT_EQ(handler.ActivePopups(), (std::vector<ZuvoPopup*>{derived, second}));
    // A template for this type exists, but no such popup was shown; Hide looks at open popups and
    // not at templates.
    EXPECT_FALSE(handler.Hide<OtherPopup>());
    EXPECT_TRUE(handler.Hide<DerivedPopup>());
    EXPECT_FALSE(handler.Hide<DerivedPopup>());
    EXPECT_EQ(handler.ActivePopups(), std::vector<ZuvoPopup*>{second});
    EXPECT_TRUE(handler.Hide<PlainPopup>());
    EXPECT_FALSE(handler.Hide<PlainPopup>());
    EXPECT_TRUE(handler.ActivePopups().empty());
    EXPECT_EQ(closedNames, (std::vector<std::string>{"Plain(Clone)", "Derived(Clone)", "Plain(Clone)"}));
    (void)first;
}

TEST_F(PopupHandlerTest, CloseAllPopupsClosesFromTheLastShown) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain"), MakeTemplate<OtherPopup>("Other")});
    handler.Show<PlainPopup>();
    handler.Show<OtherPopup>();
    handler.Show<PlainPopup>(3.0f); // still waiting out its delay
    engine.RunFrames(1);
    closedNames.clear();
    handler.CloseAllPopups();
    // The delayed popup was shown last and so closes first, although it never became active.
    EXPECT_EQ(closedNames, (std::vector<std::string>{"Plain(Clone)", "Other(Clone)", "Plain(Clone)"}));
    EXPECT_TRUE(handler.ActivePopups().empty());
    EXPECT_EQ(engine::GameObject::Find("Other(Clone)"), nullptr);
    handler.CloseAllPopups(); // nothing left: nothing happens
    EXPECT_EQ(closedNames.size(), 3u);
    // Runs past the 3 s delay to show that the closed popup does not come back.
    engine.RunFor(4.0);
    EXPECT_TRUE(handler.ActivePopups().empty());
}

TEST_F(PopupHandlerTest, PopupDestroyedOtherwiseDropsOutAndTakesItsSubscriptionAlong) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain"), MakeTemplate<OtherPopup>("Other")});
    // Includes the fixture's own subscription, so the later checks compare with this number and
    // not with zero.
    const int before = bus->SubscriberCount<ZuvoPopupOnCloseSignal>();
    PlainPopup* doomed = handler.Show<PlainPopup>();
    OtherPopup* kept = handler.Show<OtherPopup>();
    // Each shown popup adds one close subscription.
    EXPECT_EQ(bus->SubscriberCount<ZuvoPopupOnCloseSignal>(), before + 2);

    // Marked for destruction: no longer listed, even before the end of the frame takes it.
    engine::Destroy(doomed->GetGameObject());
    EXPECT_EQ(handler.ActivePopups(), std::vector<ZuvoPopup*>{kept});
    EXPECT_FALSE(handler.Hide<PlainPopup>());
    // Lets the end of the frame carry out the destruction; the list must be the same before and
    // after it.
    engine.RunFrames(1);
    EXPECT_EQ(handler.ActivePopups(), std::vector<ZuvoPopup*>{kept});
    EXPECT_TRUE(closedNames.empty()) << "a popup destroyed without Close sends no close signal";

    // Also an object destroyed at once, from outside the frame.
    engine::DestroyImmediate(kept->GetGameObject());
    // No frame has run since, so the list has to notice the loss by itself.
    EXPECT_TRUE(handler.ActivePopups().empty());
    handler.CloseAllPopups();
    EXPECT_TRUE(closedNames.empty());

    // Every close subscription went with its popup, whichever way it went.
    EXPECT_EQ(bus->SubscriberCount<ZuvoPopupOnCloseSignal>(), before);
    // Three rounds of show and close would leave three extra subscriptions if closing did not
    // release them.
    for (int i = 0; i < 3; ++i)
        handler.Show<PlainPopup>()->Close();
    EXPECT_EQ(bus->SubscriberCount<ZuvoPopupOnCloseSignal>(), before);
}

TEST_F(PopupHandlerTest, HandlerGoneBeforeADelayedActivation) {
    auto& handler = Install({MakeTemplate<PlainPopup>("Plain")});
    PlainPopup* popup = handler.Show<PlainPopup>(0.5f);
    // A Ref can be asked whether its object still exists, which a plain pointer cannot.
    engine::Ref<PlainPopup> watch = popup;
    container.reset(); // the handler goes with its container
    engine.RunFor(1.0);
    // The popup belongs to the scene and not to the container, so it survives the handler, but
    // with the handler gone nothing activates it.
    ASSERT_TRUE(watch);
    EXPECT_FALSE(watch->GetGameObject().ActiveSelf());
}

TEST_F(PopupHandlerTest, PopupsReceiveTheContainersRatingAnalyticsAndNotificationServices) {
    // Without them bound (a popup outside the boot scene) subclasses find them null.
    {
        // This container has only the signal bus and the popup layer, so Show must work without
        // the three services.
        auto& handler = Install({MakeTemplate<ServicesPopup>("Bare")});
        ServicesPopup* popup = handler.Show<ServicesPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Rating(), nullptr);
        EXPECT_EQ(popup->Analytics(), nullptr);
        EXPECT_EQ(popup->Notifications(), nullptr);
        popup->Close();
    }
    // Starts over, so the new bindings are in place before the installer and the popup use them.
    container = engine::DiContainer::Create();
    engine::SignalBusInstaller::Install(*container);
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    container->BindInstance(settings);
    container->Bind<RatingService>().AsSingle();
    container->Bind<ZuvoAnalytics>().AsSingle();
    container->Bind<NotificationService>().AsSingle();
    auto& handler = Install({MakeTemplate<ServicesPopup>("Served")});
    ServicesPopup* popup = handler.Show<ServicesPopup>();
    ASSERT_NE(popup, nullptr);
    // Addresses are compared because the popup must get the container's shared instances and not
    // fresh ones of its own.
    EXPECT_EQ(popup->Rating(), &container->Resolve<RatingService>());
    EXPECT_EQ(popup->Analytics(), &container->Resolve<ZuvoAnalytics>());
    EXPECT_EQ(popup->Notifications(), &container->Resolve<NotificationService>());
    popup->Close();
}

} // namespace
