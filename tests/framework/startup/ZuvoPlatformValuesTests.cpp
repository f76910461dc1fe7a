/*
 * Checks a pair of values, one for iOS and one for Android, held as text and as an integer.
 * Reading depends on the platform last set with Application::SetPlatform, while writing takes the
 * platform as an argument, so the two rules are tested apart. They differ for platforms that are
 * neither phone: a read in the editor or on Linux gives the iOS half, but a write there fills the
 * Android half.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/runtime/Engine.h"
#include "framework/startup/ZuvoPlatformValues.h"

using engine::Application;
using engine::RuntimePlatform;
using framework::ZuvoPlatformSpecificInt;
using framework::ZuvoPlatformSpecificString;

namespace {

class ZuvoPlatformSpecificTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(ZuvoPlatformSpecificTest, ValueIsTheAndroidHalfOnAndroidAndTheIosHalfEverywhereElse) {
    struct Case {
        RuntimePlatform platform;
        const char* text;
        int number;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, "android-id", 2},
        {RuntimePlatform::IPhonePlayer, "ios-id", 1},
        {RuntimePlatform::Editor, "ios-id", 1},
        {RuntimePlatform::Linux, "ios-id", 1},
    };
    const ZuvoPlatformSpecificString text("ios-id", "android-id");
    const ZuvoPlatformSpecificInt number(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Value() takes no platform, so it has to be set before each read; the pairs are built
        // once and must still follow the change.
        Application::SetPlatform(c.platform);
        EXPECT_EQ(text.Value(), c.text);
        EXPECT_EQ(number.Value(), c.number);
    }
}

TEST_F(ZuvoPlatformSpecificTest, SetValueWritesTheIosHalfOnlyForTheIphonePlayer) {
    struct Case {
        RuntimePlatform platform;
        bool intoIos;
    };
    const Case cases[] = {
        {RuntimePlatform::IPhonePlayer, true},
        {RuntimePlatform::Android, false},
        {RuntimePlatform::Editor, false},
        {RuntimePlatform::Linux, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // A fresh pair for each case keeps the other half at its default, so a write into the
        // wrong half shows up.
        ZuvoPlatformSpecificString text;
        text.SetValue("x", c.platform);
        EXPECT_EQ(text.iOS, c.intoIos ? "x" : "");
        EXPECT_EQ(text.android, c.intoIos ? "" : "x");
        ZuvoPlatformSpecificInt number;
        number.SetValue(7, c.platform);
        EXPECT_EQ(number.iOS, c.intoIos ? 7 : 0);
        EXPECT_EQ(number.android, c.intoIos ? 0 : 7);
    }
}

TEST_F(ZuvoPlatformSpecificTest, AnUnfilledPairReadsEmptyAndZero) {
    for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
        Application::SetPlatform(platform);
        EXPECT_EQ(ZuvoPlatformSpecificString().Value(), "");
        EXPECT_EQ(ZuvoPlatformSpecificInt().Value(), 0);
    }
}

} // namespace
