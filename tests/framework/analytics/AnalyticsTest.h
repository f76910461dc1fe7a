/*
 * Gives the analytics tests a running engine, a connected router and a way to read back what was
 * sent. The engine comes up first, then the settings, the two handlers and the router, which the
 * constructor links in both directions. A test drives the router or a wrapper, runs engine frames
 * if the answer comes later, then reads the simulated SDKs through the static accessors. Those
 * SDKs are reached through AnalyticsSdk, not through the fixture, so calls made by static wrappers
 * show up too.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/SimulatedAttribution.h"
#include "engine/platform/SimulatedCrashReporter.h"
#include "engine/platform/SimulatedEventAnalytics.h"
#include "engine/platform/SimulatedProgressionAnalytics.h"
#include "engine/platform/SimulatedSocialEvents.h"
#include "engine/runtime/Engine.h"
#include "framework/analytics/ConversionValueHandler.h"
#include "framework/analytics/ReachLevelHandler.h"
#include "framework/analytics/ZuvoAnalytics.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

// One engine per test with the router wired as the installer wires it, over the shipped settings.
// Helpers read what reached each simulated SDK.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        framework::ZuvoLog::SetLogLevel(framework::ZuvoLogLevel::DEBUG);
        // The handler and the router refer to each other. Both objects already exist here as
        // members, so the handler can take the router before the router's own Construct has run.
        reachLevel.Construct(analytics, settings);
        analytics.Construct(settings, &conversion, &reachLevel);
    }
    // The test clock and the log level are set through static calls and would outlast this
    // fixture, so a pinned clock would carry over into the next test.
    ~AnalyticsTest() override {
        engine::DateTime::SetClockForTests(std::nullopt);
        framework::ZuvoLog::SetLogLevel(framework::ZuvoLogLevel::ERROR);
    }

    // What the start-up does before the router's Init: the progression SDK gets its keys.
    static void RegisterProgressionKeys(const std::string& secretKey = "placeholder") {
        auto& progression = engine::AnalyticsSdk::Progression();
        progression.AddPlatform(engine::Application::Platform());
        // The keys are stored by platform index, so the platform has to be added before its index
        // is looked up.
        int index = progression.PlatformIndex(engine::Application::Platform());
        progression.UpdateGameKey(index, "placeholder");
        progression.UpdateSecretKey(index, secretKey);
    }
    // Both backends up: the social SDK answers its start on a later frame.
    void StartBackends(const std::string& progressionSecretKey = "placeholder") {
        RegisterProgressionKeys(progressionSecretKey);
        analytics.InitMMP();
        analytics.Init(true);
        engine.RunFor(0.5);
    }

    static engine::SimulatedEventAnalytics& Events() { return engine::AnalyticsSdk::SimulatedEvents(); }
    static engine::SimulatedSocialEvents& Social() {
        return engine::AnalyticsSdk::SimulatedSocialEventsService();
    }
    static engine::SimulatedProgressionAnalytics& Progression() {
        return engine::AnalyticsSdk::SimulatedProgression();
    }
    static engine::SimulatedAttribution& Attribution() {
        return engine::AnalyticsSdk::SimulatedAttributionService();
    }
    static engine::SimulatedCrashReporter& Crash() {
        return engine::AnalyticsSdk::SimulatedCrashReporterService();
    }

    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& sent : Events().SentEvents())
            names.push_back(sent.name);
        return names;
    }
    static int EventCount(const std::string& name) {
        int count = 0;
        for (const auto& sent : Events().SentEvents())
            count += sent.name == name;
        return count;
    }
    // Tokens of the attribution events sent, in order, from the given count of calls on.
    static std::vector<std::string> AttributionTokens(size_t from = 0) {
        std::vector<std::string> tokens;
        auto calls = Attribution().Calls().Of("TrackEvent");
        for (size_t i = from; i < calls.size(); ++i)
            if (!calls[i].args.contains("dropped"))
                tokens.push_back(calls[i].args["event"].get<std::string>());
        return tokens;
    }
    static size_t AttributionMark() { return Attribution().Calls().Of("TrackEvent").size(); }

    // Declared first so that it is built before the members below and destroyed after them.
    engine::Engine engine;
    framework::ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    framework::ConversionValueHandler conversion;
    framework::ReachLevelHandler reachLevel;
    framework::ZuvoAnalytics analytics;
};
