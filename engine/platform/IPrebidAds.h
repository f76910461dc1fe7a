#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// A bid's answer: the keywords that carry the bid into the mediation SDK's auction.
struct BidResponse {
    std::string keywords;
};

enum class PrebidRichMediaPolicy { Prebid, Mediation };

// One bid request for one ad slot, owned by the game. Answers come on later frames, through exactly one
// of the two events per load; a request destroyed first answers nothing.
class BidRequest {
public:
    virtual ~BidRequest() = default;

    virtual void Load() = 0;
    // Banner requests: while on, the request loads itself again this many seconds after each answer,
    // for the mediation SDK's banner to follow. Interstitial requests ignore it.
    virtual void SetAutoRefresh(bool enabled, double intervalSeconds) = 0;

    Event<const std::string&> OnFailure; // error text
    Event<const BidResponse&> OnSuccess;
};

// The pre-bid SDK, asked for a bid before the mediation SDK is asked for a banner or an interstitial.
class IPrebidAds {
public:
    virtual ~IPrebidAds() = default;

    virtual void Initialize(const std::string& appId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUseGeolocation(bool enabled) = 0;
    virtual void SetRichMediaPolicy(PrebidRichMediaPolicy policy) = 0;
    virtual void SetTestMode(bool enabled) = 0;
    virtual void SetLoggingEnabled(bool enabled) = 0;

    virtual std::unique_ptr<BidRequest> CreateBannerBidRequest(int width, int height,
                                                               const std::string& slotId) = 0;
    virtual std::unique_ptr<BidRequest> CreateInterstitialBidRequest(const std::string& slotId) = 0;
};

} // namespace engine
