#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/IPrebidAds.h"
#include "engine/platform/SdkCallLog.h"
#include "engine/platform/SimulatedAnswer.h"
#include "engine/runtime/Engine.h"

namespace engine {

enum class BidKind { Banner, Interstitial };

// The pre-bid SDK as it behaves here: a bid answers after SdkSettings::prebidSeconds with keywords naming
// the slot; a request made before Initialize fails. Tests script the answers per kind of request.
class SimulatedPrebidAds final : public IPrebidAds, public EngineSubsystem {
public:
    ~SimulatedPrebidAds() override;

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return initialized; }
    void SetUseGeolocation(bool enabled) override;
    void SetRichMediaPolicy(PrebidRichMediaPolicy policy) override;
    void SetTestMode(bool enabled) override;
    void SetLoggingEnabled(bool enabled) override;

    std::unique_ptr<BidRequest> CreateBannerBidRequest(int width, int height,
                                                       const std::string& slotId) override;
    std::unique_ptr<BidRequest> CreateInterstitialBidRequest(const std::string& slotId) override;

    // Answers of the next loads of one kind (auto-refresh loads count too). A failure's error text is
    // what OnFailure carries.
    ScriptedAnswers& BidAnswers(BidKind kind) { return bidAnswers[kind == BidKind::Banner ? 0 : 1]; }
    const SdkCallLog& Calls() const { return calls; }
    // Requests made and not yet destroyed.
    int LiveRequests() const { return liveRequests; }

private:
    friend class SimulatedBidRequest;

    LifeOwner life;
    SdkCallLog calls{"prebid"};
    ScriptedAnswers bidAnswers[2];
    bool initialized = false;
    int liveRequests = 0;
};

} // namespace engine
