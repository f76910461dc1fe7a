#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Subscription.h"
#include "framework/consent/AppTrackingResult.h"
#include "framework/consent/NativePopupConfig.h"

namespace framework {

class ZuvoFrameworkSettings;

// Which native step the iOS flow shows next.
enum class PopupType { Mock = 0, NativeAppTracking = 1 };

// The start-up's step for the system's app-tracking permission. Android has no such permission: the
// answer is NotDetermined at once. On iOS (the simulated device's platform) a terms dialog comes
// first, unless the settings start the flow with the system prompt; "Terms & Use" opens the terms page
// and shows the dialog again, the other button leads to the system prompt, whose answer is stored
// (unless it is NotDetermined) and handed to the start-up. Both are answered by the native layer
// through the bridge objects. Main thread only.
class AppTrackingService {
public:
    static constexpr const char* TrackingResultKey = "ZaziVezov.Framework.AppTrackingResult";
    static constexpr const char* DidShownAppTrackingKey = "didShownAppTracking";
    static constexpr const char* DefaultTermsOfUseUrl = "https://www.zazivezov.com/terms-of-use";

    AppTrackingService() = default;
    AppTrackingService(const AppTrackingService&) = delete;
    AppTrackingService& operator=(const AppTrackingService&) = delete;

    void Construct(ZuvoFrameworkSettings& zuvoFrameworkSettings);

    // Android, and any platform but iOS: onReady(NotDetermined) before returning. iOS: the stored
    // answer at once when there is one (the system asks only once), otherwise the flow above, with
    // onReady on a later frame. Without onReady nothing happens.
    void Initialize(std::function<void(AppTrackingResult)> onReady);

    // The stored answer; NotDetermined when none (or an unknown number) is stored.
    static AppTrackingResult TrackingResult();

    PopupType CurrentPopupType() const { return _popupType; }

    // Where "Terms & Use" leads, in the system browser.
    std::string termsOfUseUrl = DefaultTermsOfUseUrl;

private:
    void Show();
    void OnMockPopupComplete(AppTrackingResult result);
    void OnNativeAppTrackingPopupComplete(AppTrackingResult result);

    PopupType _popupType = PopupType::Mock;
    std::optional<NativePopupConfig> _config;
    std::function<void(AppTrackingResult)> _onReady;
    ZuvoFrameworkSettings* _zuvoFrameworkSettings = nullptr;
    // The listeners on the bridges' static events; they end with the service.
    engine::Subscription mockPopupCompleted;
    engine::Subscription appTrackingCompleted;
};

} // namespace framework
