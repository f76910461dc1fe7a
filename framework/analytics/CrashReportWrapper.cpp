/*
 * Forwards calls to the crash reporter behind one static switch, isEnabled. The level keys go
 * through SetCustomKey, so they obey the same switch without testing it themselves. InitKeys is
 * the asynchronous one: it returns at once, and the user id is set later, when the platform
 * answers.
 */
#include "framework/analytics/CrashReportWrapper.h"

#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/IAdvertisingIdService.h"
#include "engine/platform/ICrashReporter.h"

namespace framework {

bool CrashReportWrapper::isEnabled = true;

void CrashReportWrapper::InitKeys(bool hasConsent) {
    // Without consent the advertising id is not even requested.
    if (!isEnabled || !hasConsent) return;
    engine::AnalyticsSdk::AdvertisingId().RequestAdvertisingIdentifierAsync(
        [](const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
            // All three tests must pass: tracking allowed, no error text and an id that is not
            // empty. Otherwise the reporter's user id is left as it was.
            if (!trackingEnabled || !error.empty() || advertisingId.empty()) return;
            engine::AnalyticsSdk::CrashReporter().SetUserId(advertisingId);
        });
}

void CrashReportWrapper::SetLevelKey(const std::string& value) {
    SetCustomKey(LevelKey, value);
}

void CrashReportWrapper::SetLevelIdKey(const std::string& value) {
    SetCustomKey(LevelIdKey, value);
}

void CrashReportWrapper::SetCustomKey(const std::string& key, const std::string& value) {
    if (isEnabled) engine::AnalyticsSdk::CrashReporter().SetCustomKey(key, value);
}

void CrashReportWrapper::SetCollectionEnabled(bool enabled) {
    if (isEnabled) engine::AnalyticsSdk::CrashReporter().SetCollectionEnabled(enabled);
}

void CrashReportWrapper::Log(const std::string& message) {
    if (isEnabled) engine::AnalyticsSdk::CrashReporter().Log(message);
}

void CrashReportWrapper::LogException(const std::exception& exception) {
    if (isEnabled) engine::AnalyticsSdk::CrashReporter().LogException(exception);
}

} // namespace framework
