#pragma once

#include <string>
#include <vector>

#include "engine/platform/IInAppBrowser.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Opens nothing: every page is recorded (and written to events.jsonl) so a person can see it was asked for.
class SimulatedInAppBrowser final : public IInAppBrowser, public EngineSubsystem {
public:
    struct Opened {
        std::string url;
        BrowserDisplayOptions options;
    };

    void OpenUrl(const std::string& url, const BrowserDisplayOptions& options = {}) override;

    const std::vector<Opened>& OpenedPages() const { return opened; }
    const SdkCallLog& Calls() const { return calls; }

private:
    SdkCallLog calls{"inAppBrowser"};
    std::vector<Opened> opened;
};

} // namespace engine
