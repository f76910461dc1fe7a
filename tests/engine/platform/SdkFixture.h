#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "engine/platform/OutsideCalls.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

// Keeps outside calls in memory only (and starts with none) while it lives.
struct NoEventsFile {
    NoEventsFile() {
        engine::OutsideCalls::SetFileEnabled(false);
        engine::OutsideCalls::Clear();
    }
    ~NoEventsFile() { engine::OutsideCalls::SetFileEnabled(true); }
};

// One engine per test.
class SdkFixture : public ::testing::Test {
protected:
    // Steps frames until the condition holds; false when `seconds` of engine time ran out first.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0) {
        return engine.RunUntil(condition, seconds);
    }
    double Now() const { return engine::Time::UnscaledElapsed(); }

    NoEventsFile quiet;
    engine::Engine engine;
    engine::SdkSettings& settings = engine::Sdk::Settings();
};
