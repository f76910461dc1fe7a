/*
 * Checks that a simulated device shrinks the safe area only when the platform is the editor.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/SafeArea.h"

using namespace engine;

namespace {

class SafeAreaTest : public ::testing::Test {
protected:
    // Screen size and platform are static settings that outlive the engine, so they would leak
    // into the next test.
    void TearDown() override { Application::Reset(); }
    Engine engine;
};

} // namespace

TEST_F(SafeAreaTest, ASimulatedDeviceInsetsTheScreenOnlyInTheEditor) {
    Application::SetScreen(1125, 2436, 458.0f);
    EXPECT_EQ(SafeArea::GetSimulatedDevice(), SafeArea::SimulatedDevice::None);
    EXPECT_EQ(SafeArea::Area(), Rect(0.0f, 0.0f, 1125.0f, 2436.0f));

    SafeArea::SetSimulatedDevice(SafeArea::SimulatedDevice::IPhoneX);
    EXPECT_EQ(SafeArea::Area(), Rect(0.0f, 0.0f, 1125.0f, 2436.0f)) << "a device ignores the simulation";
    Application::SetPlatform(RuntimePlatform::Editor);
    // The insets are 102 at the bottom and 132 at the top, leaving a height of 2202.
    EXPECT_EQ(SafeArea::Area(), Rect(0.0f, 102.0f, 1125.0f, 2436.0f - 132.0f - 102.0f));
}
