#pragma once

namespace framework {

class ZuvoFrameworkSettings;

// The settings asset as shipped in the resources (not the bound copy that remote configuration
// changes). Without a registered resource: the built-in shipped values, with a warning.
const ZuvoFrameworkSettings& ShippedAdSettings();

} // namespace framework
