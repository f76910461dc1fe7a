/*
 * Keeps each requested URL twice: in the call log and in a plain list, in call order.
 */
#include "engine/platform/SimulatedSystemBrowser.h"

namespace engine {

void SimulatedSystemBrowser::OpenUrl(const std::string& url) {
    calls.AddOutside("OpenUrl", {{"url", url}});
    opened.push_back(url);
}

} // namespace engine
