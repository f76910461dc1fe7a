/*
 * Takes bid requests through their life: initialise the SDK, create a request for a slot,
 * subscribe to its events, load it and run the engine until an answer arrives. Answers are
 * scripted per bid kind, and a load with no script queued gets the usual successful bid. The
 * caller owns the request, and destroying it cancels the answer still due. Calls that would leave
 * the program are recorded separately, so tests can count real loads and refreshes.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SdkFixture.h"
#include "engine/platform/SimulatedPrebidAds.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

class PrebidAdsTest : public SdkFixture {
protected:
    SimulatedPrebidAds& prebid = Sdk::SimulatedPrebid();

    // Records the answers of one request as "ok:<keywords>" or "fail:<error>".
    struct Answers {
        std::vector<std::string> seen;
        Subscription ok, fail;
        // Call this before Load so that no answer is missed. The handlers capture this, so the
        // object must not be moved or copied while it listens.
        void Listen(BidRequest& request) {
            ok = request.OnSuccess.Subscribe(
                [this](const BidResponse& r) { seen.push_back("ok:" + r.keywords); });
            fail = request.OnFailure.Subscribe([this](const std::string& e) { seen.push_back("fail:" + e); });
        }
    };
};

TEST_F(PrebidAdsTest, StartIsRecordedInOrder) {
    prebid.Initialize("app-id");
    prebid.SetUseGeolocation(true);
    prebid.SetRichMediaPolicy(PrebidRichMediaPolicy::Mediation);
    prebid.SetTestMode(false);
    prebid.SetLoggingEnabled(true);
    EXPECT_TRUE(prebid.IsInitialized());
    EXPECT_THAT(prebid.Calls().Names(), ElementsAre("Initialize", "SetUseGeolocation", "SetRichMediaPolicy",
                                                    "SetTestMode", "SetLoggingEnabled"));
    auto init = OutsideCalls::Of("prebid", "Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args["appId"], "app-id");
}

TEST_F(PrebidAdsTest, BidsAnswerOnALaterFrameWithKeywordsOrTheScriptedFailure) {
    prebid.Initialize("app-id");
    struct Case {
        BidKind kind;
        SimulatedAnswer answer;
        double answersAfter;
        std::string expected;
    };
    // The first case gives no delay and so waits for the configured prebidSeconds; the others
    // carry their own. The list mixes both kinds to show that each kind takes answers from its own
    // queue.
    for (const Case& c :
         {Case{BidKind::Banner, SimulatedAnswer::Succeed(), settings.prebidSeconds,
               "ok:bid_slot:slot-b,bid_price:0.10"},
          Case{BidKind::Interstitial, SimulatedAnswer::Succeed(1.0), 1.0,
               "ok:bid_slot:slot-i,bid_price:0.10"},
          Case{BidKind::Banner, SimulatedAnswer::Fail("no bid", 0.5), 0.5, "fail:no bid"},
          Case{BidKind::Interstitial, SimulatedAnswer::Fail("timeout", 0.2), 0.2, "fail:timeout"}}) {
        SCOPED_TRACE(c.expected);
        // One answer is pushed and one load made per round, so no script is left over to disturb
        // the next case.
        prebid.BidAnswers(c.kind).Push(c.answer);
        auto request = c.kind == BidKind::Banner ? prebid.CreateBannerBidRequest(320, 50, "slot-b")
                                                 : prebid.CreateInterstitialBidRequest("slot-i");
        Answers answers;
        answers.Listen(*request);
        request->Load();
        EXPECT_TRUE(answers.seen.empty());
        // Brackets the arrival by 0.05 s on either side: the 0.2 s timeout is checked at 0.15 s
        // and again at 0.25 s.
        engine.RunFor(c.answersAfter - 0.05);
        EXPECT_TRUE(answers.seen.empty());
        engine.RunFor(0.1);
        EXPECT_EQ(answers.seen, std::vector<std::string>{c.expected});
    }
    auto loads = OutsideCalls::Of("prebid", "Load");
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(loads[0].args["width"], 320);
    EXPECT_EQ(loads[0].args["slotId"], "slot-b");
}

TEST_F(PrebidAdsTest, RequestBeforeTheSdkStartedFails) {
    auto request = prebid.CreateInterstitialBidRequest("slot-i");
    Answers answers;
    answers.Listen(*request);
    // Loading without initialising does not throw; the error comes back through the failure event
    // like any other failed bid.
    request->Load();
    engine.RunFor(1.0);
    EXPECT_EQ(answers.seen, std::vector<std::string>{"fail:SDK not initialized"});
}

TEST_F(PrebidAdsTest, BannerAutoRefreshLoadsAgainAfterEachAnswerUntilTurnedOff) {
    prebid.Initialize("app-id");
    // Just the first load is scripted to fail. The refresh finds the queue empty and gets the
    // usual bid, which also proves that a failure does not stop the refreshing.
    prebid.BidAnswers(BidKind::Banner).Push(SimulatedAnswer::Fail("no bid"));
    auto request = prebid.CreateBannerBidRequest(320, 50, "slot-b");
    Answers answers;
    answers.Listen(*request);
    request->SetAutoRefresh(true, 20.0);
    request->Load();
    engine.RunFor(0.5);
    EXPECT_EQ(answers.seen.size(), 1u);
    engine.RunFor(20.5); // 20 s after the first answer, plus the bid latency
    EXPECT_THAT(answers.seen, ElementsAre("fail:no bid", "ok:bid_slot:slot-b,bid_price:0.10"));
    // The explicit Load is not counted here, so the single entry is the reload made by the timer.
    EXPECT_EQ(OutsideCalls::Of("prebid", "AutoRefresh").size(), 1u);

    // The second answer has already started another 20 s countdown. Turning refresh off must
    // cancel it, and 60 s would leave room for further reloads if it did not.
    request->SetAutoRefresh(false, 20.0);
    engine.RunFor(60.0);
    EXPECT_EQ(answers.seen.size(), 2u);
}

TEST_F(PrebidAdsTest, NeverAnsweringAndDestroyedRequestsAnswerNothing) {
    prebid.Initialize("app-id");
    prebid.BidAnswers(BidKind::Banner).Push(SimulatedAnswer::Never());
    auto silent = prebid.CreateBannerBidRequest(320, 50, "slot-b");
    Answers silentAnswers;
    silentAnswers.Listen(*silent);
    silent->Load();

    bool answered = false;
    auto dropped = prebid.CreateInterstitialBidRequest("slot-i");
    dropped->OnSuccess.Add([&](const BidResponse&) { answered = true; });
    dropped->OnFailure.Add([&](const std::string&) { answered = true; });
    dropped->Load();
    EXPECT_EQ(prebid.LiveRequests(), 2);
    // Destroyed after loading but before its bid is due, so neither handler may run. The silent
    // request still counts as live because its owner holds it.
    dropped.reset();
    EXPECT_EQ(prebid.LiveRequests(), 1);

    engine.RunFor(30.0);
    EXPECT_TRUE(silentAnswers.seen.empty());
    EXPECT_FALSE(answered);
}

// Uses no fixture because the test itself decides when the engine is created and destroyed. The
// request is declared outside the inner block so that it survives the first engine, with a load
// and an auto refresh still outstanding.
TEST(PrebidAdsEngineTest, RequestOutlivingItsEngineIsHarmless) {
    NoEventsFile quiet;
    std::unique_ptr<BidRequest> request;
    {
        Engine engine;
        Sdk::Prebid().Initialize("app-id");
        request = Sdk::Prebid().CreateBannerBidRequest(320, 50, "slot-b");
        request->SetAutoRefresh(true, 20.0);
        request->Load();
    }
    Engine engine;
    request->Load(); // the SDK it came from is gone: nothing happens
    // Destroying the old request must not touch the new engine's bookkeeping: the count below
    // stays at 0 and does not go negative.
    request.reset();
    engine.RunFor(1.0);
    EXPECT_EQ(Sdk::SimulatedPrebid().LiveRequests(), 0);
}

} // namespace
