#pragma once

#include <string>

#include "framework/settings/ZuvoFrameworkSettings.h"

namespace templ {

// The interstitial rule of the step-based path: the switch, and on the first level also the first-level
// setting.
struct StepAds {
    using Switch = bool (framework::ZuvoFrameworkSettings::*)() const;
    static bool ShouldShow(Switch adSwitch);
    static void Show(const std::string& placement);
};

} // namespace templ
