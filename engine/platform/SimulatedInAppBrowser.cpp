/*
 * Turns each request to open a page into an outside call in the log, plus a stored copy of the url
 * and display options, in request order.
 */
#include "engine/platform/SimulatedInAppBrowser.h"

namespace engine {

void SimulatedInAppBrowser::OpenUrl(const std::string& url, const BrowserDisplayOptions& options) {
    calls.AddOutside("OpenUrl", {{"url", url},
                                 {"pageTitle", options.pageTitle},
                                 {"backButtonText", options.backButtonText},
                                 {"hidesTopBar", options.hidesTopBar},
                                 {"hidesHistoryButtons", options.hidesHistoryButtons}});
    opened.push_back({url, options});
}

} // namespace engine
