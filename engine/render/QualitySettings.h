#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

// One named quality level and the settings it applies.
struct QualityLevel {
    std::string name;
    ShadowQuality shadows = ShadowQuality::All;
    int vSyncCount = 0;
    // Multisampling (0, 2, 4 or 8): the expensive change, applied only when a step asks for it.
    int antiAliasing = 0;
    float lodBias = 1.0f;
    int pixelLightCount = 2;
};

// The engine's quality levels and the settings in force; per engine (a new engine starts over).
//
// The default levels are "Very Low", "Low", "Medium", "High", "Very High", "Ultra" with "Medium" (index 2)
// in force; the game may set its own with SetLevels. Changing the level applies its shadows, vSync count,
// LOD bias and pixel-light count; its anti-aliasing only with applyExpensiveChanges (otherwise the value in
// force stays). Steps stop at the ends: raising the highest level or lowering level 0 changes nothing.
// Shadows, vSync and anti-aliasing can also be set directly; the next level change overwrites them.
//
// The target frame rate is Time::SetTargetFrameRate; a vSync count above 0 would override it on a device.
class QualitySettings {
public:
    static const std::vector<QualityLevel>& Levels();
    static std::vector<std::string> Names();
    // Replaces the levels and puts `current` in force (clamped into range). An empty list is ignored.
    static void SetLevels(std::vector<QualityLevel> levels, int current);

    static int GetQualityLevel();
    static const std::string& CurrentLevelName();
    // Clamped into range.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);

    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality value);
    static int VSyncCount();
    static void SetVSyncCount(int value); // clamped to [0, 4]
    static int AntiAliasing();
    static void SetAntiAliasing(int value);
    static float LodBias();
    static int PixelLightCount();

    // Level changes made so far (a call that lands on the level in force counts too) and whether the last
    // one applied the expensive changes, for tests and tools.
    static int LevelChangeCount();
    static bool LastChangeAppliedExpensive();
};

} // namespace engine
