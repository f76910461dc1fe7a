/*
 * Routes string messages to methods that objects register under a name, and answers the tracking
 * and popup requests through that same route. Registrations and the delivery history sit in a
 * shared registry, which pending messages reach through a weak pointer. SendMessage defers to the
 * main thread before the target is looked up, while a request picks its answer at once and
 * delivers it after a delay. Both paths end in Registry::Deliver, so the receiver is resolved at
 * delivery time, not when the message was sent.
 */
#include "engine/platform/SimulatedNativeBridge.h"

#include <exception>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsSdkSettings.h"
#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

namespace engine {

// Registrations and deliveries; main thread only. Shared so that subscriptions and messages posted from
// other threads can outlive the service safely.
struct SimulatedNativeBridge::Registry {
    struct Entry {
        std::uint64_t id;
        std::string name;
        // Held weakly, so registering does not keep the owner alive. Once it dies the entry is
        // skipped by Find, but it stays in the list until its subscription removes it.
        WeakLife owner;
        std::map<std::string, NativeBridgeMethod> methods;
    };

    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    std::vector<Delivery> deliveries;
    // Taken from the thread that constructs the service, so construction must happen on the main
    // thread for SendMessage to choose the right queue.
    std::thread::id mainThread = std::this_thread::get_id();

    // The earliest living registration wins when a name is used twice. With ids 1 and 2 both named
    // "A", messages go to 1 until it is removed or its owner dies, then to 2. The pointer is valid
    // only until entries changes.
    Entry* Find(const std::string& name) {
        for (auto& e : entries)
            if (e.name == name && IsAlive(e.owner)) return &e;
        return nullptr;
    }

    // Matches by id rather than name, so ending one subscription leaves another registration of
    // the same name in place. Ids are not reused, and an id already gone is a no-op.
    void Remove(std::uint64_t id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }

    void Deliver(const std::string& objectName, const std::string& methodName, const std::string& message) {
        Entry* entry = Find(objectName);
        NativeBridgeMethod method;
        if (entry) {
            // A method registered with an empty callable ends up the same as one that was not
            // registered: method stays empty and the message is dropped.
            auto it = entry->methods.find(methodName);
            if (it != entry->methods.end()) method = it->second;
        }
        // Recorded before the call, so the method already sees its own message in Deliveries(),
        // and one that throws still counts as delivered.
        deliveries.push_back(
            {objectName, methodName, message, Time::FrameCount(), static_cast<bool>(method)});
        if (!method) {
            // For object "A" and method "M" this reads "no method M on A" when the object exists,
            // and "no object named A for M" when it does not.
            Log::Warning("Native bridge: " + std::string(entry ? "no method " : "no object named ") +
                         (entry ? methodName + " on " + objectName : objectName + " for " + methodName) +
                         "; message dropped");
            return;
        }
        // A copy: the method may end its own registration or destroy its object.
        try {
            method(message);
        } catch (const std::exception& e) {
            // Built from the parameters and not from entry, which may dangle by now if the method
            // changed the registrations.
            Log::Error("Native bridge: " + objectName + "." + methodName + " failed: " + e.what());
        }
    }
};

SimulatedNativeBridge::SimulatedNativeBridge() : registry(std::make_shared<Registry>()) {}

SimulatedNativeBridge::~SimulatedNativeBridge() = default;

Subscription SimulatedNativeBridge::Register(const std::string& objectName, const Object& owner,
                                             std::map<std::string, NativeBridgeMethod> methods) {
    calls.Add("RegisterObject", {{"object", objectName}});
    std::uint64_t id = registry->nextId++;
    registry->entries.push_back({id, objectName, owner.Lifetime(), std::move(methods)});
    return Subscription([weak = std::weak_ptr<Registry>(registry), id] {
        if (auto r = weak.lock()) r->Remove(id);
    });
}

bool SimulatedNativeBridge::HasObject(const std::string& objectName) const {
    return registry->Find(objectName) != nullptr;
}

void SimulatedNativeBridge::SendMessage(const std::string& objectName, const std::string& methodName,
                                        const std::string& message) {
    calls.Add("SendMessage", {{"object", objectName}, {"method", methodName}, {"message", message}});
    auto deliver = [weak = std::weak_ptr<Registry>(registry), objectName, methodName, message] {
        if (auto r = weak.lock()) r->Deliver(objectName, methodName, message);
    };
    // From the main thread a post could still run in this frame's routine phase; a timer never does.
    if (std::this_thread::get_id() == registry->mainThread)
        Timers::CallLater(0, std::move(deliver), true);
    else
        Timers::PostToMainThread(std::move(deliver));
}

void SimulatedNativeBridge::RequestAppTracking(const std::string& callbackObject) {
    calls.Add("RequestAppTracking", {{"object", callbackObject}});
    // The settings are read at request time, so changing them while an answer is pending does not
    // alter it.
    auto& settings = Engine::Current().Get<AnalyticsSdkSettings>();
    AnswerLater(callbackObject, AppTrackingCallback,
                NextAnswer(trackingAnswers, settings.appTrackingStatus, settings.nativeBridgeSeconds));
}

void SimulatedNativeBridge::ShowNativePopup(const std::string& callbackObject,
                                            const NativePopupTexts& texts) {
    calls.Add("ShowNativePopup", {{"object", callbackObject},
                                  {"title", texts.title},
                                  {"message", texts.message},
                                  {"granted", texts.granted},
                                  {"denied", texts.denied}});
    auto& settings = Engine::Current().Get<AnalyticsSdkSettings>();
    AnswerLater(callbackObject, NativePopupCallback,
                NextAnswer(popupAnswers, settings.nativePopupButton, settings.nativeBridgeSeconds));
}

void SimulatedNativeBridge::ScriptAppTrackingAnswer(std::string status, double seconds) {
    trackingAnswers.push_back(Scripted{std::move(status), seconds});
}

void SimulatedNativeBridge::ScriptAppTrackingNever() {
    // An empty optional still takes a place in the queue, so it silences exactly one request and
    // the next one moves on to the following answer.
    trackingAnswers.push_back(std::nullopt);
}

void SimulatedNativeBridge::ScriptNativePopupAnswer(std::string buttonIndex, double seconds) {
    popupAnswers.push_back(Scripted{std::move(buttonIndex), seconds});
}

void SimulatedNativeBridge::ScriptNativePopupNever() {
    popupAnswers.push_back(std::nullopt);
}

const std::vector<SimulatedNativeBridge::Delivery>& SimulatedNativeBridge::Deliveries() const {
    return registry->deliveries;
}

std::optional<SimulatedNativeBridge::Scripted>
SimulatedNativeBridge::NextAnswer(std::deque<std::optional<Scripted>>& queue, const std::string& usual,
                                  double usualSeconds) {
    if (queue.empty()) return Scripted{usual, usualSeconds};
    // The front element is moved out before pop_front destroys it. A scripted delay of -1 with a
    // usual latency of 0.5 becomes 0.5, whereas a scripted 0 is kept as 0.
    std::optional<Scripted> next = std::move(queue.front());
    queue.pop_front();
    if (next && next->seconds < 0) next->seconds = usualSeconds;
    return next;
}

// The method name is captured as a bare pointer, so callers must pass a string that outlives the
// delay, such as a constant. The callback uses this, which is why it is tied to life.
void SimulatedNativeBridge::AnswerLater(const std::string& objectName, const char* method,
                                        std::optional<Scripted> answer) {
    if (!answer) return;
    // The timer already runs on a later frame of the main thread, so the message is handled right there.
    CallLaterWhileAlive(life, answer->seconds, [this, objectName, method, message = answer->value] {
        calls.Add("SendMessage", {{"object", objectName}, {"method", method}, {"message", message}});
        registry->Deliver(objectName, method, message);
    });
}

} // namespace engine
