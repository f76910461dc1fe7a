/*
 * Shows one currency and animates its changes. PreAppear draws the stored value and subscribes to
 * the currency's events; hiding or disabling unsubscribes and settles a running count. A visible
 * change arrives in OnVisibleCurrencyUpdate, which shows it at once or counts up to it, while a
 * flow change goes to the ZuvoFlowHandler and comes back through OnZuvoReach as visible changes.
 * During a count shownCurrency holds the value before it and animatingCurrency the change being
 * counted, so their sum is where the count will end.
 */
#include "template/presentation/currency/CurrencyPanelHandler.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Culture.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/extensions/DoubleExtensions.h"
#include "template/foundation/extensions/FloatExtensions.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/currency/ZuvoCurrency.h"
#include "template/presentation/currency/ZuvoFlowHandler.h"

namespace templ {

namespace {
// An empty text counts as blank too. The unsigned char parameter is needed because isspace is
// undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string ReplacePlaceholder(std::string format, const std::string& value) {
    static const std::string placeholder = "{0}";
    // The search goes on behind the inserted value, so a value that contains {0} is not expanded
    // again. For "{0} / {0}" with 12, the first hit is at 0, the search resumes at 2, and the
    // second hit at 5 gives "12 / 12".
    for (size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, at + value.size()))
        format.replace(at, placeholder.size(), value);
    return format;
}
} // namespace

ZuvoCurrency* CurrencyPanelHandler::Currency() const {
    // The raw pointer is handed out only while the service reference is set, since the service
    // destroys its currencies with itself.
    return service ? currency : nullptr;
}

ZuvoFlowHandler* CurrencyPanelHandler::FlowHandler() {
    if (!_flowHandler) _flowHandler = GetComponent<ZuvoFlowHandler>();
    return _flowHandler.Get();
}

void CurrencyPanelHandler::OnEnable() {
    BasePanel::OnEnable();
    if (isInitialized) return;
    if (CurrencyService* found = Zuvo::GetService<CurrencyService>()) {
        service = found;
        currency = found->GetCurrency(currencyScriptable.Get());
    }
    isInitialized = true;
}

void CurrencyPanelHandler::OnDisable() {
    BasePanel::OnDisable();
    OnDissappearOrDisable();
}

void CurrencyPanelHandler::PreAppear() {
    ZuvoCurrency* shown = Currency();
    if (!shown) return;
    // Removed first: a counter shown twice without hiding must not count every change twice.
    if (ZuvoFlowHandler* flow = FlowHandler()) {
        flow->OnZuvoReach.Remove(this, &CurrencyPanelHandler::OnZuvoReach);
        flow->OnZuvoReach.Add(this, &CurrencyPanelHandler::OnZuvoReach);
        if (const CurrencyScriptable* asset = shown->GetCurrencyScriptable())
            flow->SetZuvoPiece(asset->zuvoPiece);
    }
    const double stored = shown->Currency();
    OnCurrencyUpdate(stored);
    // Later changes are counted from this value, not from whatever was shown before the counter
    // was hidden.
    shownCurrency = stored;
    shown->OnVisibleCurrencyUpdate.Remove(this, &CurrencyPanelHandler::OnVisibleCurrencyUpdate);
    shown->OnVisibleCurrencyUpdate.Add(this, &CurrencyPanelHandler::OnVisibleCurrencyUpdate);
    const CurrencyScriptable* asset = shown->GetCurrencyScriptable();
    if (asset && asset->icon && currencyIcon) {
        currencyIcon->SetSprite(asset->icon.Get());
        currencyIcon->SetNativeSize();
    }
    if (currencyScriptable && currencyScriptable->willTrackZuvoFlow) {
        auto& counters = shown->FlowCounters();
        // Dropping the own entry before appending it moves this counter to the end of the list,
        // the newest place, without a duplicate.
        std::erase_if(counters,
                      [this](const engine::Ref<CurrencyPanelHandler>& c) { return !c || c == this; });
        counters.emplace_back(this);
        HandFlowToNewestCounter();
    }
}

void CurrencyPanelHandler::PreDisappear() {
    OnDissappearOrDisable();
}

// Can run twice for one hide, from PreDisappear and then OnDisable: the removals find nothing the
// second time and StopCounting returns when no count is running.
void CurrencyPanelHandler::OnDissappearOrDisable() {
    ZuvoCurrency* shown = Currency();
    if (!shown) return;
    shown->OnVisibleCurrencyUpdate.Remove(this, &CurrencyPanelHandler::OnVisibleCurrencyUpdate);
    if (currencyScriptable && currencyScriptable->willTrackZuvoFlow) {
        auto& counters = shown->FlowCounters();
        std::erase_if(counters,
                      [this](const engine::Ref<CurrencyPanelHandler>& c) { return !c || c == this; });
        // The own listener goes before the hand-over, because HandFlowToNewestCounter leaves the
        // listeners untouched when no counter remains.
        shown->OnCurrencyUpdateZuvoFlow.Remove(this, &CurrencyPanelHandler::OnCurrencyUpdateZuvoFlow);
        HandFlowToNewestCounter();
    }
    if (ZuvoFlowHandler* flow = FlowHandler())
        flow->OnZuvoReach.Remove(this, &CurrencyPanelHandler::OnZuvoReach);
    // The text is not refreshed: the next appearance shows the stored value.
    StopCounting();
}

void CurrencyPanelHandler::HandFlowToNewestCounter() {
    ZuvoCurrency* shown = Currency();
    if (!shown) return;
    auto& counters = shown->FlowCounters();
    std::erase_if(counters, [](const engine::Ref<CurrencyPanelHandler>& c) { return !c; });
    if (counters.empty()) return;
    shown->OnCurrencyUpdateZuvoFlow.ReplaceAll(counters.back().Get(),
                                               &CurrencyPanelHandler::OnCurrencyUpdateZuvoFlow);
}

void CurrencyPanelHandler::OnCurrencyUpdate(double value) {
    const ZuvoCurrency* shown = Currency();
    const CurrencyScriptable* asset = shown ? shown->GetCurrencyScriptable() : nullptr;
    std::string text;
    if (asset && asset->willAbbrivate)
        text = DoubleExtensions::AbbrivateNum(value);
    else
        text = engine::Format::Number(value, asset && asset->willFormat ? "N0" : "#");
    // Tested before the special format is applied, so a blank number still shows as 0 inside it.
    if (IsBlank(text)) text = "0";
    if (asset && !IsBlank(asset->specialFormat)) text = ReplacePlaceholder(asset->specialFormat, text);
    if (currencyText) currencyText->SetText(text);
    if (CanStartCoroutines() && !backgroundResize.IsRunning())
        backgroundResize = StartCoroutine(BackgroundRoutine());
}

engine::Routine CurrencyPanelHandler::BackgroundRoutine() {
    co_await engine::WaitForEndOfFrame{};
    if (!backgroundRect || !currencyText) co_return;
    const float width = currencyText->GetRectTransform().Size().x + backgroundWidthModifier;
    backgroundRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void CurrencyPanelHandler::StopCounting() {
    if (!currentRoutine.IsRunning()) return;
    StopCoroutine(currentRoutine);
    // Books the whole change although only part of it was shown. Stopped halfway from 100 to 150,
    // shownCurrency becomes 150, so a following change of 20 counts from 150 to 170.
    shownCurrency += animatingCurrency;
    currentRoutine = {};
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double change, bool isInstant) {
    // Must come before animatingCurrency is overwritten, as it still adds the old change.
    StopCounting();
    animatingCurrency = change;
    if (isInstant || !GetGameObject().ActiveInHierarchy() || !CanStartCoroutines()) {
        OnCurrencyUpdate(shownCurrency + change);
        shownCurrency += animatingCurrency;
        animatingCurrency = 0.0;
        return;
    }
    currentRoutine = StartCoroutine(CurrencyUpdateRoutine(change));
}

engine::Routine CurrencyPanelHandler::CurrencyUpdateRoutine(double targetCurrency) {
    const double from = shownCurrency;
    const double to = shownCurrency + targetCurrency;
    float timer = 0.0f;
    while (timer < AnimationTime) {
        timer += engine::Time::DeltaTime();
        // The clamp keeps the last step, where timer can pass AnimationTime, from overshooting the
        // target.
        OnCurrencyUpdate(FloatExtensions::Lerp(std::clamp(timer / AnimationTime, 0.0f, 1.0f), from, to));
        co_await engine::NextFrame{};
    }
    // shownCurrency stays at the starting value until here; adding the change earlier would make
    // StopCounting add it twice.
    shownCurrency += animatingCurrency;
    OnCurrencyUpdate(shownCurrency);
    currentRoutine = {};
    animatingCurrency = 0.0;
}

void CurrencyPanelHandler::OnCurrencyUpdateZuvoFlow(double change, glm::vec2 from,
                                                    std::function<void()> onComplete,
                                                    std::uint32_t zuvoAmountOverride) {
    ZuvoFlowHandler* flow = FlowHandler();
    ZuvoCurrency* shown = Currency();
    if (!flow) {
        // Nothing can fly: the change shows and completes at once.
        if (onComplete) onComplete();
        if (shown) shown->OnVisibleCurrencyUpdate.Invoke(change, true);
        return;
    }
    engine::Transform& target = currencyIcon ? currencyIcon->GetTransform() : GetTransform();
    if (zuvoAmountOverride != 0) {
        flow->SpawnZuvoFlow(change, zuvoAmountOverride, from, target, std::move(onComplete));
        return;
    }
    // An override of 0 leaves the piece count to the asset's figures; without an asset, the same
    // 10 per piece and limit of 50 apply that a new asset starts with.
    const CurrencyScriptable* asset = shown ? shown->GetCurrencyScriptable() : nullptr;
    flow->SpawnZuvoFlow(change, asset ? asset->zuvoPerPoint : 10.0, asset ? asset->maxZuvoAmount : 50u, from,
                        target, std::move(onComplete));
}

void CurrencyPanelHandler::OnZuvoReach(double amount) {
    // SetCurrency stored the amount before the pieces flew, so a landing changes just what is
    // shown. Raising the currency's event lets its other shown counters follow too.
    if (ZuvoCurrency* shown = Currency()) shown->OnVisibleCurrencyUpdate.Invoke(amount, true);
}

void CurrencyPanelHandler::Update() {
    ZuvoCurrency* shown = Currency();
    if (shown && IsVisible() && engine::Input::GetKeyDown(engine::KeyCode::A))
        shown->AddCurrency(500.0, glm::vec2(0.0f, 0.0f), {}, 0);
}

} // namespace templ
