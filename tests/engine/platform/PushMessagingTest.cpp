/*
 * Checks how the simulated push service hands out device tokens, with the fixture's engine
 * supplying the time. Registration starts by itself once frames run and answers through
 * OnTokenReceived, while RequestToken answers its own callback. Answers queued on
 * RegistrationAnswers or TokenAnswers must be pushed before the step that consumes them. Results
 * arrive while frames are stepped, so each test asks first, runs the engine and then looks.
 */
#include <optional>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/platform/SimulatedPushMessaging.h"

using namespace engine;

namespace {

class PushMessagingTest : public SdkFixture {
protected:
    SimulatedPushMessaging& push = Sdk::SimulatedPush();
};

TEST_F(PushMessagingTest, DeviceRegistersOnceStartedAndTellsListenersTheToken) {
    std::vector<std::string> tokens;
    auto sub =
        push.OnTokenReceived.Subscribe([&](const TokenReceivedArgs& args) { tokens.push_back(args.token); });
    // The two runs straddle the delay: the first stops 0.05 s short of it, the second ends 0.05 s
    // past it.
    engine.RunFor(settings.pushTokenSeconds - 0.05);
    EXPECT_TRUE(tokens.empty());
    engine.RunFor(0.1);
    EXPECT_EQ(tokens, std::vector<std::string>{"placeholder"});
    EXPECT_TRUE(push.IsRegistered());
    EXPECT_EQ(OutsideCalls::Of("pushMessaging", "Register").size(), 1u);

    push.RefreshToken("second");
    // The refreshed token waits for the next frame, so the listener has still seen one token here.
    EXPECT_EQ(tokens.size(), 1u);
    engine.RunFrame();
    EXPECT_EQ(tokens, (std::vector<std::string>{"placeholder", "second"}));
}

TEST_F(PushMessagingTest, ScriptedRegistrationThatNeverAnswersDeliversNoToken) {
    push.RegistrationAnswers().Push(SimulatedAnswer::Never());
    int tokens = 0;
    auto sub = push.OnTokenReceived.Subscribe([&](const TokenReceivedArgs&) { ++tokens; });
    engine.RunFor(30.0);
    EXPECT_EQ(tokens, 0);
    EXPECT_FALSE(push.IsRegistered());
}

TEST_F(PushMessagingTest, TokenRequestAnswersAsScripted) {
    struct Case {
        SimulatedAnswer answer;
        std::optional<TokenRequestStatus> status;
        std::string token;
    };
    for (const Case& c : {Case{SimulatedAnswer::Succeed(), TokenRequestStatus::Completed, "placeholder"},
                          Case{SimulatedAnswer::Fail("no service", 1.0), TokenRequestStatus::Failed, ""},
                          Case{SimulatedAnswer::Cancel(0.2), TokenRequestStatus::Cancelled, ""},
                          Case{SimulatedAnswer::Never(), std::nullopt, ""}}) {
        push.TokenAnswers().Push(c.answer);
        std::optional<TokenRequestResult> result;
        push.RequestToken([&](const TokenRequestResult& r) { result = r; });
        EXPECT_FALSE(result);
        // Two seconds outlast the slowest scripted answer, the failure at 1.0 s, so an empty
        // result now means no answer is coming.
        engine.RunFor(2.0);
        ASSERT_EQ(result.has_value(), c.status.has_value());
        if (!result) continue;
        EXPECT_EQ(result->status, *c.status);
        EXPECT_EQ(result->token, c.token);
    }
    // The unanswered request counts too, giving one recorded call for each of the four cases.
    EXPECT_EQ(push.Calls().Count("RequestToken"), 4);
}

} // namespace
