/*
 * Checks when the rating service asks the store prompt component to show, and what it keeps
 * between calls. Start applies JSON fields to the settings, then constructs and initialises the
 * service; after that the tests report moments through OnReadyToShowRating or force a prompt. Two
 * counters in the stored preferences carry the state, so tests set them up directly and clear them
 * between cases. The results are read from those counters, the log lines and the simulated prompt,
 * which is reached through the Sdk and not through the service.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/IStoreRatingPrompt.h"
#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedStoreRatingPrompt.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/rating/CustomAndroidRatingWindow.h"
#include "framework/rating/IRatingService.h"
#include "framework/rating/RatingInstaller.h"
#include "framework/rating/RatingService.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "framework/startup/ZuvoLog.h"

using framework::RatingService;
using framework::ZuvoLog;
using framework::ZuvoLogLevel;

namespace {

// Keeps one service that Start can initialise again and again, so loop tests reuse it and reset
// the preferences and settings around it.
class RatingServiceTest : public ::testing::Test {
protected:
    RatingServiceTest() {
        ZuvoLog::SetLogLevel(ZuvoLogLevel::DEBUG);
        logged = ZuvoLog::OnLog().Subscribe([this](const std::string& tag, const std::string& message) {
            if (tag == RatingService::Tag) lines.push_back(message);
        });
    }
    ~RatingServiceTest() override { ZuvoLog::SetLogLevel(ZuvoLogLevel::ERROR); }

    // The service over the shipped settings with the fields given, initialised as the start-up does.
    RatingService& Start(const nlohmann::json& fields = nlohmann::json::object()) {
        // A table case written with {} holds a null JSON value and skips the parse; the default
        // argument is an empty object and goes through it.
        if (!fields.is_null()) {
            // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(settings.FromJson(fields));
        }
        // Construct only hands over the settings. Until Initialize has run, the service ignores
        // reports, so both calls are needed, in this order.
        service.Construct(settings);
        service.Initialize();
        return service;
    }

    static engine::SimulatedStoreRatingPrompt& Prompt() { return engine::Sdk::SimulatedRatingPrompt(); }
    // Counts requests to show, including those where the component then displays nothing; Shown()
    // lists the prompts that did appear.
    static int Attempts() { return Prompt().Calls().Count("Show"); }

    engine::Engine engine;
    framework::ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    RatingService service;
    engine::Subscription logged;
    std::vector<std::string> lines;
};

TEST_F(RatingServiceTest, InitializeConfiguresThePromptOnceFromTheSettings) {
    ASSERT_TRUE(settings.FromJson({{"appleStoreIdForRating", "987654"},
                                   {"appRaterPostponeCooldownInSeconds", 3600},
                                   {"firstRatingThreshold", 2}}));
    Start();
    EXPECT_TRUE(service.IsEnabled());
    EXPECT_EQ(service.FirstRatingThreshold(), 2);
    EXPECT_EQ(service.MinimumGamesPlayed(), 5);
    ASSERT_TRUE(Prompt().IsInitialized());
    EXPECT_EQ(Prompt().StoreLink().android,
              "https://play.google.com/store/apps/details?id=com.zazivezov.velkaro");
    // The id from the settings is appended to a fixed prefix, so "987654" ends up as id987654.
    EXPECT_EQ(Prompt().StoreLink().ios, "https://apps.apple.com/app/id987654");
    const engine::RatingConditions& conditions = Prompt().Conditions();
    // These limits are all zero, so the component doesn't hold a prompt back by counts or delays
    // of its own; the service's counters decide when to ask.
    EXPECT_EQ(conditions.minLaunchCount, 0);
    EXPECT_EQ(conditions.minCustomEventCount, 0);
    EXPECT_EQ(conditions.delayAfterInstallSeconds, 0);
    EXPECT_EQ(conditions.delayAfterLaunchSeconds, 0);
    EXPECT_TRUE(conditions.requiresInternetConnection);
    EXPECT_EQ(conditions.postponeCooldownSeconds, 3600);
    const engine::RatingTexts& texts = Prompt().Texts();
    EXPECT_EQ(texts.title, "Like the game?");
    EXPECT_EQ(texts.message, "Would you like to rate us?");
    EXPECT_EQ(texts.rateButton, "Rate");
    EXPECT_EQ(texts.postponeButton, "Later");
    EXPECT_EQ(texts.rejectButton, "");
    EXPECT_TRUE(Prompt().PromptSettings().useIosNativeReview);

    // The copies are taken once: a later (remote) change waits for the next start.
    ASSERT_TRUE(settings.FromJson({{"firstRatingThreshold", 7}, {"isAppRaterEnabled", false}}));
    EXPECT_EQ(service.FirstRatingThreshold(), 2);
    EXPECT_TRUE(service.IsEnabled());
}

// Each case runs the reports in order from the given stored state; the prompt attempts are the
// indices of the reports that asked the prompt component to show.
TEST_F(RatingServiceTest, ReportsCountTowardPrompts) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        int storedShowCount;
        std::vector<bool> reports; // isPlayerHappy
        std::vector<int> prompted;
        int countAfter;
        std::vector<std::string> lastLines;
    };
    const std::string interval5 = "Rating Interval: 5 - Current Count: ";
    // A stored show count of 0 is measured against the first threshold, later ones against the
    // minimum, 5 by default. In the second case report 0 prompts and resets the count, reports 1
    // to 4 bring it to 4, and report 5 reaches 5 and prompts. The line then says 0 because the
    // reset comes before the log. The fourth report at threshold 3 prompts with a count of 4, so
    // passing the limit is enough.
    const std::vector<Case> cases = {
        {"defaults: the first free moment prompts",
         {},
         0,
         {true},
         {0},
         0,
         {interval5 + "0 -- Trying To Show Rating!"}},
        {"defaults: then every fifth counted moment",
         {},
         0,
         {true, true, true, true, true, true},
         {0, 5},
         0,
         {interval5 + "4 -- Cant Show.", interval5 + "0 -- Trying To Show Rating!"}},
        {"defaults: a fifth moment with an interstitial waits for the next free one",
         {},
         1,
         {true, true, true, true, false, true},
         {5},
         0,
         {interval5 + "5 -- Cant Show. Not Highscore nor level complete!",
          interval5 + "0 -- Trying To Show Rating!"}},
        {"threshold 3: shown, shown, free",
         {{"firstRatingThreshold", 3}},
         0,
         {false, false, true},
         {2},
         0,
         {}},
        {"threshold 3: the count passes the threshold at a shown moment",
         {{"firstRatingThreshold", 3}},
         0,
         {true, true, false, true},
         {3},
         0,
         {}},
        {"never prompted: moments with an interstitial still count", {}, 0, {false, false, false}, {}, 3, {}},
        {"minimum 0: no prompt after the first, and no counting",
         {{"appRaterMinimumNumberOfGamesPlayed", 0}},
         0,
         {true, true, true},
         {0},
         0,
         {"Rating Interval: 0 - Current Count: 0 -- Cant Show.",
          "Rating Interval: 0 - Current Count: 0 -- Cant Show."}},
        {"switched off: reports are ignored", {{"isAppRaterEnabled", false}}, 0, {true, true}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters live in the preferences, not in the service, and would carry over from the
        // case before.
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt(RatingService::ShowCountKey, c.storedShowCount);
        // Fields set by an earlier case, such as the off switch, would otherwise stay in the
        // settings.
        settings = framework::MakeShippedFrameworkSettings();
        Start(c.fields);
        // Cleared after Start, so the lines compared below come from the reports alone.
        lines.clear();
        std::vector<int> prompted;
        for (size_t i = 0; i < c.reports.size(); ++i) {
            const int before = Attempts();
            service.OnReadyToShowRating(c.reports[i]);
            // The attempt count never resets between cases, so a prompt is recognised by its rise.
            if (Attempts() > before) prompted.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(prompted, c.prompted);
        EXPECT_EQ(RatingService::CheckToShowRatingCount(), c.countAfter);
        // The show count marks that a prompt was tried and is no running total: the case with
        // prompts at 0 and 5 still ends at 1.
        EXPECT_EQ(RatingService::ShowCount(), c.prompted.empty() ? c.storedShowCount : 1);
        if (!c.lastLines.empty()) {
            // Without this check, stepping back from the end of a shorter list would leave its
            // range.
            ASSERT_GE(lines.size(), c.lastLines.size());
            // Only the tail is compared, so a case can list just the lines that matter to it.
            EXPECT_EQ(
                std::vector<std::string>(lines.end() - static_cast<long>(c.lastLines.size()), lines.end()),
                c.lastLines);
        }
    }
}

TEST_F(RatingServiceTest, ACountAtTheTopOfItsRangeStaysThereAndStillPrompts) {
    // A preference file can hold any number: counting past it must neither wrap nor stop the prompt.
    constexpr int top = std::numeric_limits<int>::max();
    // 0 puts the first threshold to the test and 1 the regular minimum, as both compare against
    // the stored count.
    for (int storedShowCount : {0, 1}) {
        SCOPED_TRACE(storedShowCount);
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt(RatingService::ShowCountKey, storedShowCount);
        engine::Preferences::SetInt(RatingService::CheckCountKey, top);
        Start();
        const int before = Attempts();
        // Adding one to the largest int would overflow, so the count has to stay at top; this
        // moment isn't free, so no prompt follows either.
        service.OnReadyToShowRating(false);
        EXPECT_EQ(RatingService::CheckToShowRatingCount(), top);
        EXPECT_EQ(Attempts(), before);
        service.OnReadyToShowRating(true);
        EXPECT_EQ(Attempts(), before + 1);
        // The prompt resets the count, which also frees it from the top of the range.
        EXPECT_EQ(RatingService::CheckToShowRatingCount(), 0);
    }
}

TEST_F(RatingServiceTest, ReportsBeforeInitializeAreIgnored) {
    service.Construct(settings);
    service.OnReadyToShowRating(true);
    service.TryToShow();
    EXPECT_EQ(Attempts(), 0);
    // Checks for the key itself, since an absent count and a stored 0 could read the same.
    EXPECT_FALSE(engine::Preferences::HasKey(RatingService::CheckCountKey));
    EXPECT_EQ(RatingService::ShowCount(), 0);
}

TEST_F(RatingServiceTest, AnAttemptCountsAsPromptedEvenWhenThePromptStaysAway) {
    Start();
    // Goes offline after Start, so the component is configured and the missing connection alone
    // keeps its prompt away.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    service.OnReadyToShowRating(true);
    EXPECT_EQ(Attempts(), 1);
    EXPECT_TRUE(Prompt().Shown().empty()) << "no internet: the component keeps its prompt";
    // The attempt is stored all the same, so the next prompt follows the regular minimum and not
    // the first threshold.
    EXPECT_EQ(RatingService::ShowCount(), 1);
}

TEST_F(RatingServiceTest, ForceShowIgnoresTheSwitchAndLeavesTheCounters) {
    Start({{"isAppRaterEnabled", false}});
    // A count other than 0 reveals both a reset and an increment by ForceShow.
    engine::Preferences::SetInt(RatingService::CheckCountKey, 3);
    service.ForceShow();
    ASSERT_EQ(Prompt().Shown().size(), 1u);
    EXPECT_TRUE(Prompt().Shown()[0].forced);
    EXPECT_FALSE(Prompt().IsInitialized()) << "switched off: the component was never configured";
    EXPECT_EQ(RatingService::CheckToShowRatingCount(), 3);
    EXPECT_EQ(RatingService::ShowCount(), 0);
}

TEST_F(RatingServiceTest, ForceShowTestingUsesTheTestingLinkForOneSecond) {
    Start();
    // Saved by value, because ForceShowTesting replaces the link in the component.
    const engine::RatingStoreLink configured = Prompt().StoreLink();
    service.ForceShowTesting();
    ASSERT_EQ(Prompt().Shown().size(), 1u);
    EXPECT_EQ(Prompt().Shown()[0].storeUrl,
              "https://play.google.com/store/apps/details?id=com.zazivezov.tormay");
    // The testing link puts the package name where the numeric store id normally goes.
    EXPECT_EQ(Prompt().StoreLink().ios, "https://apps.apple.com/app/idcom.zazivezov.tormay");
    engine.RunFor(0.9);
    EXPECT_EQ(Prompt().StoreLink().android,
              "https://play.google.com/store/apps/details?id=com.zazivezov.tormay");
    // Brings the total to 1.1 s, just past the second after which the configured link returns.
    engine.RunFor(0.2);
    EXPECT_EQ(Prompt().StoreLink().android, configured.android);
    EXPECT_EQ(Prompt().StoreLink().ios, configured.ios);
}

TEST_F(RatingServiceTest, ForceShowTestingOutlivedByTheServiceLeavesTheLinkAlone) {
    auto shortLived = std::make_unique<RatingService>();
    shortLived->Construct(settings);
    shortLived->Initialize();
    shortLived->ForceShowTesting();
    // Destroys the service within the second, while the link is still due to be put back.
    shortLived.reset();
    engine.RunFor(1.5);
    // The component outlives the service and keeps the testing link, since the restoring step
    // ended with its service.
    EXPECT_EQ(Prompt().StoreLink().android,
              "https://play.google.com/store/apps/details?id=com.zazivezov.tormay");
}

TEST_F(RatingServiceTest, InstallerBindsOneServiceAlsoAsTheAdServicesSeam) {
    auto container = engine::DiContainer::Create();
    container->BindInstance(settings);
    container->Install<framework::RatingInstaller>();
    RatingService& bound = container->Resolve<RatingService>();
    // Both types must resolve to one object; with two, the report below would reach a service that
    // was never initialised.
    EXPECT_EQ(&container->Resolve<framework::IRatingService>(), &bound);
    bound.Initialize();
    container->Resolve<framework::IRatingService>().OnReadyToShowRating(true);
    EXPECT_EQ(Attempts(), 1);
}

TEST_F(RatingServiceTest, CustomAndroidRatingWindowDrawsNothingAndKeepsTheDismissCallback) {
    auto& window =
        engine::GameObject::Create("RatingWindow").AddComponent<framework::CustomAndroidRatingWindow>();
    Start();
    Prompt().SetAlertAdapter(&window, window.Lifetime());
    // The callback is there as soon as the window is registered, before any prompt is asked for.
    EXPECT_TRUE(static_cast<bool>(window.DismissCallback()));
    service.ForceShow();
    // Gives the simulated player time to answer, so that the zero below means more than too early
    // a look.
    engine.RunFor(2.0);
    // The adapter took the prompt: the simulated player never saw one to answer.
    EXPECT_EQ(Prompt().Calls().Count("Choice"), 0);
}

} // namespace
