/*
 * Creates popups from templates, tracks them in activePopups and closes them by type or all
 * together. Show lists a popup and subscribes to the close signal before activating it, at once or
 * after a delay. When a popup closes, its signal reaches Remove, which takes it off the list. A
 * popup destroyed without that signal stays listed until Prune, so the public calls prune before
 * they rely on the list.
 */
#include "framework/popups/ZuvoPopupHandler.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Timers.h"
#include "framework/popups/ZuvoPopupOnCloseSignal.h"

namespace framework {

namespace {

// A popup marked for destruction can still be reached through its reference, so a non-null pointer
// alone does not mean it is shown.
bool IsShown(const engine::Ref<ZuvoPopup>& popup) {
    ZuvoPopup* p = popup.Get();
    return p && !p->GetGameObject().IsDestroyPending();
}

} // namespace

ZuvoPopupHandler::ZuvoPopupHandler(engine::SignalBus& signalBus, const Settings& settings,
                                   ZuvoPopup::Factory& zuvoPopupFactory)
    : signalBus(signalBus), settings(settings), zuvoPopupFactory(zuvoPopupFactory) {}

ZuvoPopupHandler::~ZuvoPopupHandler() {
    // Delayed activations still waiting in Timers capture this handler; marking it dead makes them
    // stop before they touch it.
    life.MarkDead();
}

ZuvoPopup* ZuvoPopupHandler::Show(const engine::Prefab& popupTemplate, float delay) {
    ZuvoPopup& popup = zuvoPopupFactory.Create(popupTemplate);
    if (engine::Transform* parent = settings.transform.Get()) popup.GetTransform().SetParent(parent, false);
    Prune();
    activePopups.emplace_back(popup);
    // Bound to the popup: once it is gone its subscription goes too, rather than piling up for the
    // handler's whole life.
    closeSubscriptions.push_back(
        {engine::Ref<ZuvoPopup>(popup),
         signalBus.GetStream<ZuvoPopupOnCloseSignal>().Subscribe(
             popup, [this](const ZuvoPopupOnCloseSignal& signal) { Remove(signal.GetZuvoPopup()); })});
    // Comes last because a zero delay activates the popup inside this call: one that closes itself
    // while waking must already be listed and subscribed for Remove to take it out.
    StartAnimation(popup, delay);
    return &popup;
}

void ZuvoPopupHandler::StartAnimation(ZuvoPopup& popup, float delay) {
    if (delay <= 0.0f) {
        Activate(popup);
        return;
    }
    engine::Timers::CallLater(delay, [this, weak = life.Weak(), target = engine::Ref<ZuvoPopup>(popup)] {
        // This check has to come before Activate, which reads the handler's settings. The popup is
        // held as a reference for the same reason: it may be gone before the delay ends.
        if (!engine::IsAlive(weak)) return;
        if (ZuvoPopup* p = target.Get()) Activate(*p);
    });
}

void ZuvoPopupHandler::Activate(ZuvoPopup& popup) {
    engine::GameObject& go = popup.GetGameObject();
    go.SetActive(true);
    // Waking may have closed it already.
    if (!popup.IsAlive()) return;
    // The parent is looked up again because it may have gone during the delay. The position is
    // reset after this, so that zero is relative to the final parent.
    if (engine::Transform* parent = settings.transform.Get()) go.GetTransform().SetParent(parent, false);
    go.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    popup.Show(ZuvoPopup::DefaultAnimationDuration);
}

// Compares the popup's dynamic type, so a subclass of the requested type is passed over. The loop
// must end right after Close: the signal makes Remove erase from activePopups, which invalidates
// the iterators in use here.
bool ZuvoPopupHandler::HideExact(std::type_index type) {
    Prune();
    for (auto& entry : activePopups) {
        ZuvoPopup* popup = entry.Get();
        if (popup && std::type_index(typeid(*popup)) == type) {
            popup->Close();
            Prune();
            return true;
        }
    }
    return false;
}

void ZuvoPopupHandler::CloseAllPopups() {
    Prune();
    // Each close takes its popup out of the list through the signal, so walking from the end keeps the
    // remaining indices valid; the bound check covers a subscriber that closed more than one.
    for (auto i = static_cast<std::ptrdiff_t>(activePopups.size()) - 1; i >= 0; --i) {
        // With three popups, closing index 2 may lead a subscriber to close index 1 as well. One
        // is left, so index 1 is skipped and index 0 is closed next.
        if (i >= static_cast<std::ptrdiff_t>(activePopups.size())) continue;
        if (ZuvoPopup* popup = activePopups[static_cast<size_t>(i)].Get()) popup->Close();
    }
    Prune();
}

std::vector<ZuvoPopup*> ZuvoPopupHandler::ActivePopups() {
    Prune();
    std::vector<ZuvoPopup*> out;
    out.reserve(activePopups.size());
    for (auto& entry : activePopups)
        out.push_back(entry.Get());
    return out;
}

// Empty templates are skipped and the first match wins. The pointer leads into the handler's own
// copy of the settings, so it must not outlive the handler.
const engine::Prefab* ZuvoPopupHandler::FindTemplate(std::type_index type) const {
    for (const auto& popupTemplate : settings.popupTemplates)
        if (popupTemplate && popupTemplate.RootType() == type) return &popupTemplate;
    return nullptr;
}

// Every subscription hears every close, so with three popups subscribed one close runs this three
// times; the repeats find nothing more to erase. A null popup removes just the dead entries.
void ZuvoPopupHandler::Remove(const ZuvoPopup* popup) {
    std::erase_if(activePopups, [popup](const engine::Ref<ZuvoPopup>& entry) {
        ZuvoPopup* p = entry.Get();
        return !p || p == popup;
    });
}

void ZuvoPopupHandler::Prune() {
    std::erase_if(activePopups, [](const engine::Ref<ZuvoPopup>& entry) { return !IsShown(entry); });
    // Subscriptions are dropped here and not in Remove, because Remove runs inside a callback that
    // one of them holds.
    std::erase_if(closeSubscriptions, [](const CloseSubscription& entry) { return !entry.popup; });
}

} // namespace framework
