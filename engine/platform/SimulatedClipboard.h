#pragma once

#include <mutex>
#include <string>

#include "engine/platform/IClipboard.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The clipboard of the engine's simulated device; starts empty with each engine. What it holds is never
// recorded (it may be a token): the call log keeps only the calls and the text's length.
class SimulatedClipboard final : public IClipboard, public EngineSubsystem {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;

    const SdkCallLog& Calls() const { return calls; }

private:
    mutable SdkCallLog calls{"clipboard"};
    mutable std::mutex mutex;
    std::string text;
};

} // namespace engine
