#pragma once

namespace engine {

// How long the device waits without input before dimming the screen.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// Display settings that the game changes; per engine (a new engine starts at SystemSetting). The screen's
// size and density are Application::ScreenWidth/ScreenHeight/ScreenDpi, forwarded here for convenience.
class Screen {
public:
    // Seconds, or SleepTimeout::NeverSleep / SystemSetting.
    static int GetSleepTimeout();
    static void SetSleepTimeout(int value);

    static int Width();
    static int Height();
    static float Dpi();
};

} // namespace engine
