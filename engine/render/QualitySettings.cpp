/*
 * Holds the quality levels and the settings in force for the current engine. Choosing a level
 * copies its values into working settings, which the getters read and the single setters overwrite
 * without touching the level itself. Such an override lasts until the next level change;
 * antiAliasing lasts until one that applies expensive changes.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

struct QualityState : EngineSubsystem {
    QualityState() {
        levels = {
            {"Very Low", ShadowQuality::Disable, 0, 0, 0.3f, 0},
            {"Low", ShadowQuality::Disable, 0, 0, 0.4f, 0},
            {"Medium", ShadowQuality::HardOnly, 0, 0, 0.7f, 1},
            {"High", ShadowQuality::All, 0, 2, 1.0f, 2},
            {"Very High", ShadowQuality::All, 0, 4, 1.5f, 3},
            {"Ultra", ShadowQuality::All, 0, 8, 2.0f, 4},
        };
        // Starts at the third level, "Medium", with everything applied. The counter is then reset
        // so that this first choice doesn't count as a change.
        Apply(2, true);
        changes = 0;
    }

    void Apply(int index, bool expensive) {
        // Out-of-range indices go to the nearest level: with six levels, 9 selects 5. The list
        // must not be empty, or the clamp would have no valid range; SetLevels keeps that rule by
        // ignoring an empty list.
        current = std::clamp(index, 0, static_cast<int>(levels.size()) - 1);
        const QualityLevel& level = levels[static_cast<size_t>(current)];
        shadows = level.shadows;
        vSyncCount = level.vSyncCount;
        lodBias = level.lodBias;
        pixelLightCount = level.pixelLightCount;
        // Without expensive changes the old antiAliasing stays in force, so it can differ from the
        // current level's own value.
        if (expensive) antiAliasing = level.antiAliasing;
        lastExpensive = expensive;
        ++changes;
    }

    std::vector<QualityLevel> levels;
    int current = 0;
    ShadowQuality shadows = ShadowQuality::All;
    int vSyncCount = 0;
    int antiAliasing = 0;
    float lodBias = 1.0f;
    int pixelLightCount = 2;
    int changes = 0;
    bool lastExpensive = false;
};

QualityState& State() {
    // Looked up on each call, so the settings follow whichever engine is current.
    return Engine::Current().Get<QualityState>();
}

} // namespace

const std::vector<QualityLevel>& QualitySettings::Levels() {
    return State().levels;
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> out;
    for (auto& l : State().levels)
        out.push_back(l.name);
    return out;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current) {
    if (levels.empty()) return;
    auto& s = State();
    s.levels = std::move(levels);
    // Applies even if the index is unchanged, since the values behind it may be new. References to
    // the old levels or their names no longer hold after the replacement.
    s.Apply(current, true);
}

int QualitySettings::GetQualityLevel() {
    return State().current;
}

const std::string& QualitySettings::CurrentLevelName() {
    auto& s = State();
    return s.levels[static_cast<size_t>(s.current)].name;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    // Choosing the current level again still counts as a change and puts back values that were set
    // singly.
    State().Apply(index, applyExpensiveChanges);
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    auto& s = State();
    // At the top level nothing is applied, so overrides stay and the change count doesn't rise.
    // DecreaseLevel does the same at the bottom.
    if (s.current + 1 >= static_cast<int>(s.levels.size())) return;
    s.Apply(s.current + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    auto& s = State();
    if (s.current <= 0) return;
    s.Apply(s.current - 1, applyExpensiveChanges);
}

ShadowQuality QualitySettings::Shadows() {
    return State().shadows;
}
void QualitySettings::SetShadows(ShadowQuality value) {
    State().shadows = value;
}
int QualitySettings::VSyncCount() {
    return State().vSyncCount;
}
void QualitySettings::SetVSyncCount(int value) {
    // Limited to 0 to 4 here, whereas a level's own count is copied as it stands.
    State().vSyncCount = std::clamp(value, 0, 4);
}
int QualitySettings::AntiAliasing() {
    return State().antiAliasing;
}
void QualitySettings::SetAntiAliasing(int value) {
    State().antiAliasing = value;
}
float QualitySettings::LodBias() {
    return State().lodBias;
}
int QualitySettings::PixelLightCount() {
    return State().pixelLightCount;
}
int QualitySettings::LevelChangeCount() {
    return State().changes;
}
bool QualitySettings::LastChangeAppliedExpensive() {
    return State().lastExpensive;
}

} // namespace engine
