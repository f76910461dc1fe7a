/*
 * Fetches the settings resource on demand into per-engine state, and has the singleton's one-time
 * initialisation make the first fetch.
 */
#include "template/foundation/Zuvo.h"

#include "engine/runtime/Resources.h"

namespace templ {

ZuvoSettings* Zuvo::Settings() {
    State& s = GetState();
    if (!s.settings) {
        s.settings = engine::Resources::Load<ZuvoSettings>(ZuvoSettings::ResourceName);
        if (!s.settings && !s.missingSettingsReported) {
            // The flag lives in the engine's state, so a new engine reports a missing resource
            // once more.
            s.missingSettingsReported = true;
            engine::Log::Error(
                "The template settings are missing: no ZuvoSettings resource is registered under "
                "\"ZuvoSettings\". Register it before the first scene loads; until then the "
                "save file uses its JSON form and scene settings are empty.");
        }
    }
    return s.settings.Get();
}

void Zuvo::Init() {
    CheckSettings();
}

} // namespace templ
