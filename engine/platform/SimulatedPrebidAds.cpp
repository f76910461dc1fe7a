/*
 * Produces bid requests that answer themselves on timers, with outcomes taken from per-kind
 * scripts. The wrapper logs each SDK call and makes the requests; a load goes through Send, which
 * picks the outcome, to Answer, which raises OnSuccess or OnFailure and may schedule the next
 * refresh. Requests and wrapper can die in either order, so each side has a life marker that is
 * tested before the other is touched.
 */
#include "engine/platform/SimulatedPrebidAds.h"

#include "engine/platform/CallLaterWhileAlive.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SdkSettings.h"
#include "engine/time/Timers.h"

namespace engine {

// One request of the simulated SDK. It reaches the SDK only while the SDK lives (a new engine may
// outlive an old game's wrapper).
class SimulatedBidRequest final : public BidRequest {
public:
    SimulatedBidRequest(SimulatedPrebidAds& sdk, BidKind kind, int width, int height, std::string slotId)
        : sdk(&sdk), sdkLife(sdk.life.Weak()), kind(kind), width(width), height(height),
          slotId(std::move(slotId)) {
        // Counted through the wrapper that was passed in; the destructor takes it off again only
        // if that wrapper still lives, since the pointer would dangle otherwise.
        ++sdk.liveRequests;
    }

    ~SimulatedBidRequest() override {
        // Pending answers see the request dead and drop themselves; no call into Timers, which may be
        // gone already when the engine is being torn down.
        life.MarkDead();
        if (IsAlive(sdkLife)) --sdk->liveRequests;
    }

    void Load() override {
        if (!IsAlive(sdkLife)) return;
        // A manual load replaces a waiting refresh. The next one is timed from this load's answer,
        // so two refresh chains never run side by side.
        Timers::Cancel(refreshTimer);
        refreshTimer = 0;
        Send("Load");
    }

    void SetAutoRefresh(bool enabled, double intervalSeconds) override {
        if (!IsAlive(sdkLife)) return;
        sdk->calls.Add("SetAutoRefresh",
                       {{"slotId", slotId}, {"enabled", enabled}, {"intervalSeconds", intervalSeconds}});
        // Interstitials get the call logged but keep autoRefresh false, so Answer never schedules
        // a refresh for them.
        if (kind != BidKind::Banner) return;
        autoRefresh = enabled;
        // Enabling starts no timer: the interval is read when the next answer arrives, and a
        // refresh already waiting keeps its old time.
        refreshInterval = intervalSeconds;
        if (!enabled) {
            Timers::Cancel(refreshTimer);
            refreshTimer = 0;
        }
    }

private:
    void Send(const char* call) {
        nlohmann::json args = {{"kind", kind == BidKind::Banner ? "banner" : "interstitial"},
                               {"slotId", slotId}};
        if (kind == BidKind::Banner) {
            args["width"] = width;
            args["height"] = height;
        }
        sdk->calls.AddOutside(call, args);
        double usual = Sdk::Settings().prebidSeconds;
        // Initialization is tested at load time, so a request created before Initialize can still
        // succeed if loaded after it. The failing branch leaves the scripted answers unconsumed.
        SimulatedAnswer answer = sdk->initialized ? sdk->BidAnswers(kind).Next()
                                                  : SimulatedAnswer::Fail("SDK not initialized", usual);
        // At most one answer is pending: loading again drops the earlier one, although its
        // scripted answer is already used up.
        Timers::Cancel(answerTimer);
        answerTimer = 0;
        if (answer.kind == SimulatedAnswer::Kind::Never) return;
        answerTimer = Later(answer.DelayOr(usual), [this, answer] { Answer(answer); });
    }

    void Answer(const SimulatedAnswer& answer) {
        answerTimer = 0;
        // Scheduled before the answer: a handler may turn the refresh off or destroy the request.
        if (autoRefresh) {
            // The interval runs from answer to next send. With an interval of 30 s and an answer
            // delay of 0.5 s, answers come about 30.5 s apart.
            refreshTimer = Later(refreshInterval, [this] {
                refreshTimer = 0;
                Send("AutoRefresh");
            });
        }
        if (answer.kind == SimulatedAnswer::Kind::Succeed) {
            // For slot "home" the keywords are "bid_slot:home,bid_price:0.10".
            BidResponse response{"bid_slot:" + slotId + ",bid_price:0.10"};
            OnSuccess(response);
        } else {
            OnFailure(answer.error.empty() ? std::string("no bid") : answer.error);
        }
    }

    // Guards a callback twice: by the request's own life and by the wrapper's, because Send and
    // Answer use the sdk pointer.
    TimerId Later(double seconds, std::function<void()> fn) {
        return CallLaterWhileAlive(life, seconds, [sdkWeak = sdkLife, fn = std::move(fn)] {
            if (IsAlive(sdkWeak)) fn();
        });
    }

    SimulatedPrebidAds* sdk;
    WeakLife sdkLife;
    LifeOwner life;
    BidKind kind;
    int width;
    int height;
    std::string slotId;
    bool autoRefresh = false;
    double refreshInterval = 0;
    TimerId answerTimer = 0;
    TimerId refreshTimer = 0;
};

SimulatedPrebidAds::~SimulatedPrebidAds() {
    life.MarkDead();
}

void SimulatedPrebidAds::Initialize(const std::string& appId) {
    calls.AddOutside("Initialize", {{"appId", appId}});
    initialized = true;
}

void SimulatedPrebidAds::SetUseGeolocation(bool enabled) {
    calls.Add("SetUseGeolocation", {{"enabled", enabled}});
}

void SimulatedPrebidAds::SetRichMediaPolicy(PrebidRichMediaPolicy policy) {
    calls.Add("SetRichMediaPolicy",
              {{"policy", policy == PrebidRichMediaPolicy::Mediation ? "mediation" : "prebid"}});
}

void SimulatedPrebidAds::SetTestMode(bool enabled) {
    calls.Add("SetTestMode", {{"enabled", enabled}});
}

void SimulatedPrebidAds::SetLoggingEnabled(bool enabled) {
    calls.Add("SetLoggingEnabled", {{"enabled", enabled}});
}

std::unique_ptr<BidRequest> SimulatedPrebidAds::CreateBannerBidRequest(int width, int height,
                                                                       const std::string& slotId) {
    calls.Add("CreateBannerBidRequest", {{"width", width}, {"height", height}, {"slotId", slotId}});
    return std::make_unique<SimulatedBidRequest>(*this, BidKind::Banner, width, height, slotId);
}

std::unique_ptr<BidRequest> SimulatedPrebidAds::CreateInterstitialBidRequest(const std::string& slotId) {
    calls.Add("CreateInterstitialBidRequest", {{"slotId", slotId}});
    // The zero sizes are never logged, as Send writes width and height for banners only.
    return std::make_unique<SimulatedBidRequest>(*this, BidKind::Interstitial, 0, 0, slotId);
}

} // namespace engine
