#pragma once

#include <string>
#include <vector>

#include "engine/platform/ISystemBrowser.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Opens nothing: every page is recorded (and written to events.jsonl).
class SimulatedSystemBrowser final : public ISystemBrowser, public EngineSubsystem {
public:
    void OpenUrl(const std::string& url) override;

    const std::vector<std::string>& OpenedUrls() const { return opened; }
    const SdkCallLog& Calls() const { return calls; }

private:
    SdkCallLog calls{"systemBrowser"};
    std::vector<std::string> opened;
};

} // namespace engine
