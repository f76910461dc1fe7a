/*
 * Sets a panel up once when it wakes, then runs Appear and Disappear as coroutines that start the
 * children and extensions together and poll their busy flags frame by frame until they are idle.
 * Both directions share lastCallAppears: each call writes it and the routines read it only after
 * their waits, which is how two overlapping routines agree on one ending. Child and extension
 * references are checked for life at each poll, because they may be destroyed while a routine is
 * waiting.
 */
#include "template/presentation/panels/BasePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/Zuvo.h"
#include "template/presentation/panels/BasePanelExtension.h"
#include "template/presentation/panels/PanelService.h"

namespace templ {

// Builds a new list of raw pointers at each call, so code that waits a frame must ask again rather
// than keep it.
std::vector<IPanel*> BasePanel::Panels() const {
    std::vector<IPanel*> live;
    for (const auto& child : childPanels)
        if (BasePanel* panel = child.Get()) live.push_back(panel);
    return live;
}

std::vector<IPanelExtension*> BasePanel::Extensions() const {
    std::vector<IPanelExtension*> live;
    for (const auto& entry : panelExtensions)
        if (engine::IsAlive(entry.life)) live.push_back(entry.extension);
    return live;
}

void BasePanel::Awake() {
    InternalInitialize();
    if (PanelService* service = Zuvo::GetService<PanelService>()) service->Add(*this);
}

void BasePanel::OnDisable() {
    isAppearing = false;
    isDisappearing = false;
}

void BasePanel::OnDestroy() {
    if (!SingletonComponent<Zuvo>::HasInstance()) return;
    if (PanelService* service = Zuvo::GetService<PanelService>()) service->Remove(*this);
}

void BasePanel::InternalInitialize() {
    if (isInitialized) return;
    canvas = GetComponent<engine::Canvas>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    rectTransform = GetComponent<engine::RectTransform>();
    childPanels.clear();
    for (const auto& child : panels)
        if (child) childPanels.push_back(child);
    panelExtensions.clear();
    // Own extensions come first and listed ones after, which is also the order they are driven in.
    // One that is not an engine::Object is left out, since its life could not be tracked.
    for (IPanelExtension* own : GetComponents<IPanelExtension>())
        if (auto* object = dynamic_cast<engine::Object*>(own))
            panelExtensions.push_back({own, object->Lifetime()});
    for (const auto& listed : extensions)
        if (BasePanelExtension* extension = listed.Get())
            panelExtensions.push_back({extension, extension->Lifetime()});
    for (const auto& entry : panelExtensions)
        entry.extension->Initialize(this);
    // Done before the Initialize hook, so a subclass can still move the panel there; isInitialized
    // turns true only after the hook.
    if (centerOnCamera && rectTransform) rectTransform->SetAnchoredPosition({0.0f, 0.0f});
    Initialize();
    isInitialized = true;
}

// Records the direction before the guard, so even a dropped call counts. With Appear, Disappear,
// Appear in one frame, the third call starts nothing, yet lastCallAppears is true: the first
// routine completes and the second only clears its flag.
void BasePanel::Appear(std::optional<float> delay, std::optional<float> duration) {
    lastCallAppears = true;
    if (isAppearing) return;
    StartCoroutine(CRAppear(delay, duration));
}

void BasePanel::Disappear(std::optional<float> delay, std::optional<float> duration) {
    lastCallAppears = false;
    if (isDisappearing) return;
    StartCoroutine(CRDisappear(delay, duration));
}

void BasePanel::SetActive(bool isActive) {
    GetGameObject().SetActive(isActive);
}

void BasePanel::SetInteractible(bool isInteractable) {
    if (canvasGroup) canvasGroup->SetInteractable(isInteractable);
}

engine::Routine BasePanel::CRAppearProgress() {
    co_await engine::NextFrame{};
}

engine::Routine BasePanel::CRDisappearProgress() {
    co_await engine::NextFrame{};
}

engine::Routine BasePanel::CRAppear(std::optional<float> delay, std::optional<float> duration) {
    SetCanvasState(true);
    PreAppear();
    onPreAppear.Invoke();
    isAppearing = true;
    for (IPanel* child : Panels())
        child->Appear(delay, duration);
    for (IPanelExtension* extension : Extensions())
        extension->Appear(delay, duration);
    co_await engine::NextFrame{};
    co_await CRAppearProgress();
    // Tested before each wait, so idle extensions and children cost no frame.
    while (AnyExtension(&IPanelExtension::IsAppearing))
        co_await engine::NextFrame{};
    while (AnyChild(&IPanel::IsAppearing))
        co_await engine::NextFrame{};
    if (!lastCallAppears) {
        // A later Disappear decides how the panel ends.
        isAppearing = false;
        co_return;
    }
    // The state is settled before the event and the hook, so a listener sees a visible, idle panel
    // and can start a new routine at once.
    SetBlocksRaycasts(true);
    isVisible = true;
    isAppearing = false;
    onPostAppear.Invoke();
    PostAppear();
}

engine::Routine BasePanel::CRDisappear(std::optional<float> delay, std::optional<float> duration) {
    PreDisappear();
    onPreDisappear.Invoke();
    isDisappearing = true;
    for (IPanel* child : Panels())
        child->Disappear(delay, duration);
    for (IPanelExtension* extension : Extensions())
        extension->Disappear(delay, duration);
    // Runs before the first wait, so a closing panel stops catching taps from the start, not when
    // its animation ends.
    SetBlocksRaycasts(false);
    co_await engine::NextFrame{};
    co_await CRDisappearProgress();
    while (AnyExtension(&IPanelExtension::IsDisappearing))
        co_await engine::NextFrame{};
    while (AnyChild(&IPanel::IsDisappearing))
        co_await engine::NextFrame{};
    if (lastCallAppears) {
        // A later Appear decides how the panel ends.
        isDisappearing = false;
        co_return;
    }
    isVisible = false;
    isDisappearing = false;
    onPostDisappear.Invoke();
    PostDisappear();
    // Comes last, so this routine leaves the canvas on for the event and the hook.
    SetCanvasState(false);
}

void BasePanel::SetCanvasState(bool isEnabled) {
    if (canvas) canvas->SetEnabled(isEnabled);
}

void BasePanel::SetBlocksRaycasts(bool blocksRaycasts) {
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(blocksRaycasts);
}

// The member pointer picks the flag, so one loop serves both routines.
bool BasePanel::AnyExtension(bool (IPanelExtension::*busy)() const) const {
    for (const auto& entry : panelExtensions)
        if (engine::IsAlive(entry.life) && (entry.extension->*busy)()) return true;
    return false;
}

bool BasePanel::AnyChild(bool (IPanel::*busy)() const) const {
    for (IPanel* child : Panels())
        if ((child->*busy)()) return true;
    return false;
}

} // namespace templ
