#pragma once

namespace templ {

// True unless the device reports the internet as not reachable (a carrier data network or a local
// network counts). The framework facade answers the same question; until it exists the popups ask
// here.
bool HasInternetReachability();

} // namespace templ
