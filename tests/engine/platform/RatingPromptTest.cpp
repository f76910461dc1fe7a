/*
 * Checks when the simulated rating prompt agrees to show, what it records and how a choice changes
 * later attempts. Init supplies the store link, conditions and texts; Show tests the conditions
 * and returns whether it showed, while ForceShow skips them. The choice comes from the simulated
 * player after a delay, or from an alert adapter through the callback it was given. Tests read the
 * outcome from Shown, Calls and the outside calls, and step the engine wherever an answer,
 * cooldown or launch delay must pass.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Application.h"
#include "engine/platform/SimulatedStoreRatingPrompt.h"

using namespace engine;

namespace {

class RatingPromptTest : public SdkFixture {
protected:
    SimulatedStoreRatingPrompt& rating = Sdk::SimulatedRatingPrompt();

    // Gives a configured prompt with known texts and link, so a test varies just the conditions it
    // is about.
    void InitPrompt(RatingConditions conditions = {}) {
        RatingTexts texts{"Like the game?", "Would you like to rate us?", "Rate", "Later", ""};
        rating.Init(rating.BuildStoreLink("store-id", "com.example.game"), conditions, texts, {});
    }
};

// An adapter that records what it is asked and answers when told to.
class RecordingAdapter : public IRatingAlertAdapter {
public:
    // Keeps the callback so that a test can play the user by calling onDismiss whenever it likes.
    void SetDismissCallback(std::function<void(RatingChoice)> callback) override {
        onDismiss = std::move(callback);
    }
    void Show(const RatingTexts& texts) override { shownTitles.push_back(texts.title); }
    void Dismiss() override {}
    void OnPromptEvent(RatingPromptEvent event) override { events.push_back(event); }

    std::function<void(RatingChoice)> onDismiss;
    std::vector<std::string> shownTitles;
    std::vector<RatingPromptEvent> events;
};

TEST_F(RatingPromptTest, StoreLinkPerPlatform) {
    RatingStoreLink link = rating.BuildStoreLink("123456", "com.example.game");
    EXPECT_EQ(link.ForPlatform(RuntimePlatform::Android),
              "https://play.google.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(link.ForPlatform(RuntimePlatform::IPhonePlayer), "https://apps.apple.com/app/id123456");
}

TEST_F(RatingPromptTest, ShowNeedsInitAndTheConditionsWhileForceShowDoesNot) {
    // A refused Show leaves no entry in Shown, which is why the forced prompt below is at index 0.
    EXPECT_FALSE(rating.Show());
    rating.ForceShow(); // unconfigured: empty texts, but it shows
    ASSERT_EQ(rating.Shown().size(), 1u);
    EXPECT_TRUE(rating.Shown()[0].forced);

    InitPrompt();
    // Only the network state changes between the next two Show calls, so it alone explains the
    // refusal and the later success.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(rating.Show());
    Application::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(rating.Show());
    ASSERT_EQ(rating.Shown().size(), 2u);
    EXPECT_EQ(rating.Shown()[1].texts.title, "Like the game?");
    EXPECT_EQ(rating.Shown()[1].storeUrl, "https://play.google.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(OutsideCalls::Of("ratingPrompt", "ShowPrompt").size(), 2u);
}

TEST_F(RatingPromptTest, LaterStartsTheCooldownAndRateOpensTheStoreOnce) {
    RatingConditions conditions;
    conditions.postponeCooldownSeconds = 60;
    InitPrompt(conditions);
    ASSERT_TRUE(rating.Show()); // the simulated player says "Later" by default
    // The answer comes after ratingAnswerSeconds; the extra 0.1 s makes sure it has arrived and
    // the cooldown is running.
    engine.RunFor(settings.ratingAnswerSeconds + 0.1);
    EXPECT_FALSE(rating.Show());
    // The answer is already a little in the past, so a further 60 s takes the clock beyond the 60
    // s cooldown.
    engine.RunFor(60.0);
    // Replaces the default "Later" before the prompt is shown, so this second answer opens the
    // store.
    rating.ScriptChoice(RatingChoice::Rate);
    ASSERT_TRUE(rating.Show());
    engine.RunFor(settings.ratingAnswerSeconds + 0.1);
    auto opened = OutsideCalls::Of("ratingPrompt", "OpenStore");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args["url"], "https://play.google.com/store/apps/details?id=com.example.game");
    EXPECT_FALSE(rating.Show()); // rated: never again
    EXPECT_EQ(rating.Shown().size(), 2u);
}

TEST_F(RatingPromptTest, ConditionsOnCustomEventsAndDelays) {
    RatingConditions conditions;
    conditions.minCustomEventCount = 2;
    conditions.delayAfterLaunchSeconds = 5;
    InitPrompt(conditions);
    // Two events meet the minimum of 2, which leaves the launch delay as the one unmet condition.
    rating.LogCustomEvent();
    rating.LogCustomEvent();
    EXPECT_FALSE(rating.Show()); // too early after launch
    engine.RunFor(5.0);
    EXPECT_TRUE(rating.Show());
}

TEST_F(RatingPromptTest, AlertAdapterDrawsThePromptAndReportsTheChoice) {
    InitPrompt();
    RecordingAdapter adapter;
    rating.SetAlertAdapter(&adapter);
    // The adapter receives its callback when it is set, before any prompt is shown.
    ASSERT_TRUE(adapter.onDismiss);
    ASSERT_TRUE(rating.Show());
    EXPECT_EQ(adapter.shownTitles, std::vector<std::string>{"Like the game?"});
    engine.RunFor(5.0); // the adapter answers, not the simulated player
    EXPECT_EQ(rating.Calls().Count("Choice"), 0);
    adapter.onDismiss(RatingChoice::Reject);
    // The adapter hears of the showing first and of the rejection second. That rejection also
    // blocks the next Show.
    EXPECT_EQ(adapter.events,
              (std::vector<RatingPromptEvent>{RatingPromptEvent::Shown, RatingPromptEvent::Rejected}));
    EXPECT_FALSE(rating.Show());
}

TEST_F(RatingPromptTest, DeadAdapterIsNoLongerUsed) {
    InitPrompt();
    // Ended after it was set, or already gone when it was set.
    for (bool deadBeforeSet : {false, true}) {
        SCOPED_TRACE(deadBeforeSet ? "dead before set" : "dead after set");
        RecordingAdapter adapter;
        LifeOwner owner;
        if (deadBeforeSet) owner.MarkDead();
        // The weak handle ties the adapter's use to the owner's life. Once the owner is dead the
        // prompt still shows, but without calling the adapter.
        rating.SetAlertAdapter(&adapter, owner.Weak());
        owner.MarkDead();
        rating.ScriptChoice(std::nullopt);
        // No frame runs inside this loop, so no engine time passes between the two passes.
        ASSERT_TRUE(rating.Show());
        EXPECT_TRUE(adapter.shownTitles.empty());
    }
}

TEST_F(RatingPromptTest, IosSystemReviewShowsNoTextsAndGivesNoAnswer) {
    // The platform decides both whether the system review is used and which store address is
    // recorded, so it is set before the prompt is shown.
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    RatingPromptSettings promptSettings;
    promptSettings.useIosNativeReview = true;
    rating.Init(rating.BuildStoreLink("123", "pkg"), {}, {"t", "m", "Rate", "Later", ""}, promptSettings);
    ASSERT_TRUE(rating.Show());
    engine.RunFor(5.0);
    EXPECT_TRUE(rating.Shown()[0].nativeReview);
    EXPECT_EQ(rating.Shown()[0].storeUrl, "https://apps.apple.com/app/id123");
    EXPECT_EQ(rating.Calls().Count("Choice"), 0);
}

TEST_F(RatingPromptTest, StoreLinkCanBeSwappedAndRestored) {
    InitPrompt();
    // A copy by value, so it still holds the first link after SetStoreLink replaces the current
    // one.
    RatingStoreLink original = rating.StoreLink();
    rating.SetStoreLink(rating.BuildStoreLink("other", "com.other"));
    rating.ForceShow();
    rating.SetStoreLink(original);
    // The record keeps the address in force when the prompt was shown, even though the link has
    // been restored since.
    EXPECT_EQ(rating.Shown()[0].storeUrl, "https://play.google.com/store/apps/details?id=com.other");
    EXPECT_EQ(rating.StoreLink().android, original.android);
}

} // namespace
