/*
 * Sends messages through the native bridge, addressed by object name and method name, then
 * advances the engine and checks who received them. A receiver registers a table of handlers under
 * a name and stays reachable while it holds the returned subscription. Requests such as app
 * tracking are answered from a script queued beforehand, or from the settings when nothing is
 * queued. Sending and handling are separate steps: a message waits for a later frame, so the tests
 * send, run frames and then assert.
 */
#include <stdexcept>
#include <thread>

#include "AnalyticsSdkTest.h"
#include "engine/core/Log.h"
#include "engine/core/NamedObject.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/SimulatedNativeBridge.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A bridge component as the game would write one: addressable under its object's name while it lives.
class TrackingBridge : public Behaviour {
public:
    struct Received {
        std::string status;
        long frame;
        std::thread::id thread;
    };

    void Awake() override {
        // The handler captures this, so the registration has to end with the component. Keeping
        // the subscription as a member ties the two lifetimes together. Frame and thread are read
        // inside the handler, so they describe when and where the message was handled, not when it
        // was sent.
        registration = AnalyticsSdk::NativeBridge().Register(
            GetGameObject().Name(), *this,
            {{INativeBridge::AppTrackingCallback, [this](const std::string& status) {
                  received.push_back({status, Time::FrameCount(), std::this_thread::get_id()});
              }}});
    }

    std::vector<Received> received;
    Subscription registration;
};

class NativeBridgeTest : public AnalyticsSdkTest {
protected:
    TrackingBridge& MakeBridge(const std::string& name = "iOSAppTrackingPopup") {
        return GameObject::Create(name).AddComponent<TrackingBridge>();
    }

    // The base fixture is constructed before these members, so the SDK can be queried here. The
    // tests send through the interface and use the simulated service to script answers and inspect
    // deliveries.
    INativeBridge& bridge = AnalyticsSdk::NativeBridge();
    SimulatedNativeBridge& sim = AnalyticsSdk::SimulatedNativeBridgeService();
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(NativeBridgeTest, TrackingAnswerReachesNamedObjectOnLaterFrameOnMainThread) {
    auto& popup = MakeBridge();
    // The answer must be queued before the request that uses it. With a delay of 1.0 s, the checks
    // bracket the arrival: nothing at 0.95 s, one message at 1.05 s.
    sim.ScriptAppTrackingAnswer("2", 1.0);
    long askedFrame = Time::FrameCount();
    bridge.RequestAppTracking("iOSAppTrackingPopup");
    EXPECT_TRUE(popup.received.empty());

    engine.RunFor(0.95);
    EXPECT_TRUE(popup.received.empty());
    engine.RunFor(0.1);
    ASSERT_EQ(popup.received.size(), 1u);
    EXPECT_EQ(popup.received[0].status, "2");
    EXPECT_GT(popup.received[0].frame, askedFrame);
    EXPECT_EQ(popup.received[0].thread, mainThread);
    ASSERT_EQ(sim.Deliveries().size(), 1u);
    EXPECT_TRUE(sim.Deliveries()[0].delivered);
    EXPECT_EQ(sim.Deliveries()[0].methodName, "OnAppTrackingCallback");
}

TEST_F(NativeBridgeTest, UsualAnswersComeFromTheSettings) {
    AnalyticsSdk::Settings().appTrackingStatus = "0";
    auto& popup = MakeBridge();
    std::vector<std::string> buttons;
    // Declared before the subscription, so on leaving the test the subscription is destroyed first
    // and does not outlive its owner. The same order protects the buttons vector, which the
    // handler captures by reference.
    NamedObject dialogOwner("iOSNativePopup");
    auto dialog = bridge.Register(
        "iOSNativePopup", dialogOwner,
        {{INativeBridge::NativePopupCallback, [&](const std::string& index) { buttons.push_back(index); }}});
    bridge.ShowNativePopup("iOSNativePopup", {"To play", "I agree", "Agree", "Terms & Use"});
    bridge.RequestAppTracking("iOSAppTrackingPopup");
    engine.RunFor(AnalyticsSdk::Settings().nativeBridgeSeconds + 0.05);

    // The popup answer arrives as text holding an index, so the expected value is the string "0"
    // and not a number.
    EXPECT_EQ(buttons, (std::vector<std::string>{"0"}));
    ASSERT_EQ(popup.received.size(), 1u);
    EXPECT_EQ(popup.received[0].status, "0");
    EXPECT_EQ(sim.Calls().Of("ShowNativePopup")[0].args["denied"], "Terms & Use");
}

TEST_F(NativeBridgeTest, ScriptedAnswersAreUsedInOrderThenNever) {
    auto& popup = MakeBridge();
    sim.ScriptAppTrackingAnswer("3", 0.2);
    sim.ScriptAppTrackingNever();
    // Each request takes one scripted entry: the first gets "3" after 0.2 s, the second gets the
    // entry that stays silent. Running 30 s gives a wrongly sent second answer ample time to show
    // up.
    bridge.RequestAppTracking("iOSAppTrackingPopup");
    bridge.RequestAppTracking("iOSAppTrackingPopup");
    engine.RunFor(30);
    ASSERT_EQ(popup.received.size(), 1u);
    EXPECT_EQ(popup.received[0].status, "3");
}

TEST_F(NativeBridgeTest, MessageToDestroyedOrUnregisteredObjectIsDroppedWithWarning) {
    auto& popup = MakeBridge();
    bridge.RequestAppTracking("iOSAppTrackingPopup");
    // Destroyed while the answer is still on its way. The name is looked up at delivery, so the
    // message finds no receiver and is recorded as not delivered.
    Destroy(popup.GetGameObject());
    LogCapture log;
    engine.RunFor(1.0);
    EXPECT_FALSE(bridge.HasObject("iOSAppTrackingPopup"));
    EXPECT_EQ(log.Count("Native bridge: no object named iOSAppTrackingPopup for OnAppTrackingCallback"), 1);
    ASSERT_EQ(sim.Deliveries().size(), 1u);
    EXPECT_FALSE(sim.Deliveries()[0].delivered);

    auto& second = MakeBridge();
    // Here the object stays alive and just its registration is released, which is enough to make
    // the name unreachable.
    second.registration.Reset();
    bridge.SendMessage("iOSAppTrackingPopup", INativeBridge::AppTrackingCallback, "1");
    engine.RunFrame();
    EXPECT_TRUE(second.received.empty());
    // The same capture spans both halves of the test, so the shorter text matches the earlier
    // warning as well as the new one.
    EXPECT_EQ(log.Count("no object named"), 2);
}

TEST_F(NativeBridgeTest, UnknownMethodIsDroppedAndAThrowingMethodIsLogged) {
    NamedObject owner("bridge");
    auto registration = bridge.Register(
        "bridge", owner,
        {{"Fails", [](const std::string& text) { throw std::invalid_argument("not a number: " + text); }}});
    LogCapture log;
    // Both messages are handled in the one frame below. The dropped first message does not block
    // the second, and the exception thrown by the second handler ends up as a log line instead of
    // leaving RunFrame.
    bridge.SendMessage("bridge", "Missing", "x");
    bridge.SendMessage("bridge", "Fails", "abc");
    engine.RunFrame();
    EXPECT_EQ(log.Count("Native bridge: no method Missing on bridge; message dropped"), 1);
    EXPECT_EQ(log.Count("Native bridge: bridge.Fails failed: not a number: abc"), 1);
}

TEST_F(NativeBridgeTest, EarliestLiveObjectOfANameReceives) {
    auto& first = MakeBridge("shared");
    auto& second = MakeBridge("shared");
    bridge.SendMessage("shared", INativeBridge::AppTrackingCallback, "1");
    engine.RunFrame();
    EXPECT_EQ(first.received.size(), 1u);
    EXPECT_TRUE(second.received.empty());

    // Releasing the first registration hands the name to the second object, which was registered
    // all along and does not need to register again.
    first.registration.Reset();
    bridge.SendMessage("shared", INativeBridge::AppTrackingCallback, "2");
    engine.RunFrame();
    ASSERT_EQ(second.received.size(), 1u);
    EXPECT_EQ(second.received[0].status, "2");
}

TEST_F(NativeBridgeTest, MessageSentFromAnotherThreadIsHandledOnMainThread) {
    auto& popup = MakeBridge();
    std::thread native(
        [&] { bridge.SendMessage("iOSAppTrackingPopup", INativeBridge::AppTrackingCallback, "3"); });
    // Joining before any frame runs guarantees that the send has finished, so the empty check
    // cannot pass merely because the thread was slow.
    native.join();
    EXPECT_TRUE(popup.received.empty());
    engine.RunFrames(2);
    ASSERT_EQ(popup.received.size(), 1u);
    EXPECT_EQ(popup.received[0].thread, mainThread);
}

TEST_F(NativeBridgeTest, MainThreadSendIsNeverHandledInTheSameFrame) {
    auto& popup = MakeBridge();
    long sentFrame = -1;
    // Sends from inside a frame's update, which a plain call between two RunFrame calls would not
    // exercise. The callback is cleared after one run; otherwise the second frame would send again
    // and overwrite sentFrame.
    struct Sender : Behaviour {
        std::function<void()> onUpdate;
        void Update() override {
            if (onUpdate) onUpdate();
            onUpdate = nullptr;
        }
    };
    auto& sender = GameObject::Create("sender").AddComponent<Sender>();
    sender.onUpdate = [&] {
        sentFrame = Time::FrameCount();
        bridge.SendMessage("iOSAppTrackingPopup", INativeBridge::AppTrackingCallback, "3");
    };
    engine.RunFrame();
    EXPECT_TRUE(popup.received.empty());
    engine.RunFrame();
    ASSERT_EQ(popup.received.size(), 1u);
    EXPECT_GT(popup.received[0].frame, sentFrame);
}

} // namespace
