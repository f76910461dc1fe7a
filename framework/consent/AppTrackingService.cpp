/*
 * Runs the iOS permission flow as a chain of dialogs, each answered through a static event of its
 * bridge. _popupType names the dialog that Show opens next; the mock dialog's handler sets it and
 * calls Show again, and the system prompt's handler ends the chain by calling _onReady. Construct
 * comes before Initialize, or the flow falls back to the default texts and starts with the mock
 * dialog.
 */
#include "framework/consent/AppTrackingService.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/platform/ISystemBrowser.h"
#include "engine/platform/Sdk.h"
#include "framework/consent/AppTrackingPopupFactory.h"
#include "framework/consent/NativePopupFactory.h"
#include "framework/consent/iOSAppTrackingPopup.h"
#include "framework/consent/iOSNativePopup.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void AppTrackingService::Construct(ZuvoFrameworkSettings& settings) {
    _zuvoFrameworkSettings = &settings;
}

AppTrackingResult AppTrackingService::TrackingResult() {
    return AppTrackingResultFromInt(engine::Preferences::GetInt(TrackingResultKey, 0));
}

void AppTrackingService::Initialize(std::function<void(AppTrackingResult)> onReady) {
    if (!onReady) return;
    if (engine::Application::Platform() != engine::RuntimePlatform::IPhonePlayer) {
        onReady(AppTrackingResult::NotDetermined);
        return;
    }
    if (AppTrackingResult stored = TrackingResult(); stored != AppTrackingResult::NotDetermined) {
        onReady(stored);
        return;
    }
    // Kept as a member because the answer arrives after this call has returned.
    _onReady = std::move(onReady);
    if (_zuvoFrameworkSettings) {
        _config.emplace(_zuvoFrameworkSettings->AppTrackingOkButton(),
                        _zuvoFrameworkSettings->AppTrackingTermsButton());
        _popupType = _zuvoFrameworkSettings->IsAppTrackingStartsNative() ? PopupType::NativeAppTracking
                                                                         : PopupType::Mock;
    } else {
        _config.emplace();
        _popupType = PopupType::Mock;
    }
    Show();
}

void AppTrackingService::Show() {
    switch (_popupType) {
    case PopupType::NativeAppTracking:
        // The listener is in place before the bridge is made, so no answer can arrive unheard; the
        // mock case keeps the same order.
        appTrackingCompleted = iOSAppTrackingPopup::OnAppTrackingCompleted.Subscribe(
            [this](AppTrackingResult result) { OnNativeAppTrackingPopupComplete(result); });
        AppTrackingPopupFactory().Initialize();
        return;
    case PopupType::Mock: {
        mockPopupCompleted = iOSNativePopup::OnCompletedEvent.Subscribe(
            [this](AppTrackingResult result) { OnMockPopupComplete(result); });
        if (!_config) _config.emplace();
        const PopupData& data = _config->MockPopup;
        NativePopupFactory(data.title, data.message, data.grantedText, data.deniedText).Initialize();
        return;
    }
    }
    // Both cases return, so only a number outside the enumeration gets here.
    throw std::out_of_range("AppTrackingService: unknown popup type " +
                            std::to_string(static_cast<int>(_popupType)));
}

void AppTrackingService::OnMockPopupComplete(AppTrackingResult result) {
    // Dropped before Show runs: on the terms path Show subscribes this same member again, and a
    // reset after it would remove the new listener and leave the flow waiting.
    mockPopupCompleted.Reset();
    if (result == AppTrackingResult::Denied) {
        // "Terms & Use": the page, then the same dialog again.
        _popupType = PopupType::Mock;
        engine::Sdk::SystemBrowser().OpenUrl(termsOfUseUrl);
        Show();
        return;
    }
    // Any answer but Denied leads here, NotDetermined included, and nothing from this dialog is
    // stored.
    _popupType = PopupType::NativeAppTracking;
    Show();
    engine::Log::Debug("Popup Result : " + AppTrackingResultName(result));
}

void AppTrackingService::OnNativeAppTrackingPopupComplete(AppTrackingResult result) {
    appTrackingCompleted.Reset();
    // An undetermined answer is reported but not stored, so the next Initialize runs the flow
    // again.
    if (result != AppTrackingResult::NotDetermined) {
        engine::Preferences::SetInt(DidShownAppTrackingKey, 1);
        engine::Preferences::SetInt(TrackingResultKey, static_cast<int>(result));
    }
    if (_onReady) _onReady(result);
}

} // namespace framework
