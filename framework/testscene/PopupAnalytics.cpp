/*
 * Sends hand-made events to three analytics routes and mirrors the framework log in a text label.
 * The log subscription lasts from OnEnable to OnDisable, so only lines written in between are
 * added.
 */
#include "framework/testscene/PopupAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "framework/analytics/AttributionWrapper.h"
#include "framework/analytics/EventAnalyticsWrapper.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/startup/ZuvoLog.h"

namespace framework {

void PopupAnalytics::OnEnable() {
    logLines = ZuvoLog::OnLog().Subscribe(*this, [this](const std::string&, const std::string& message) {
        // Appends to the text already there, and the first argument of the log signal is ignored.
        if (response) response->SetText(response->GetText() + message + "\n");
    });
}

void PopupAnalytics::OnDisable() {
    // Replacing the subscription with an empty one lets go of the handler, which captures this
    // page.
    logLines = {};
}

void PopupAnalytics::TestAttribution(const std::string& eventName) {
    AttributionWrapper::TrackEvent(eventName);
}

void PopupAnalytics::TestEventAnalytics(const std::string& eventName) {
    EventAnalyticsWrapper::LogAppEvent(eventName);
}

void PopupAnalytics::TestZuvoAnalytics() {
    if (!zuvoAnalytics) return;
    // Serialised below as {"TestInt":5,"TestString":"teststring"}, and sent next to a float, an
    // integer and a plain string.
    const TestClass testClass{5, "teststring"};
    // An object travels as its text: its members as JSON.
    const std::string classText =
        nlohmann::json{{"TestInt", testClass.TestInt}, {"TestString", testClass.TestString}}.dump();
    zuvoAnalytics->TrackEvent(
        "test_event",
        {{"testfloat", 5.0f}, {"testint", 6}, {"teststring", "test"}, {"testclass", classText}});
}

} // namespace framework
