/*
 * Checks the on-screen counter of a currency: the form of its text, its one-second count-up, and
 * how it takes flying pieces. Money is changed in three ways: an amount alone counts up, an added
 * true jumps, and a position with a callback sends pieces to a counter that tracks them. The tests
 * compare the text with ShownCurrency, the value the counter has taken in. Counters listen while
 * shown and stop when they disappear, so some tests look at the listeners themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/CurrencyTestSupport.h"

using namespace currency_test;
using templ::CurrencyPanelHandler;

namespace {

class CurrencyCounter : public CurrencyTest {};

} // namespace

TEST_F(CurrencyCounter, ShowsTheStoredValueInItsTextForm) {
    // The two flags choose shortening and thousands separators, and {0} in specialFormat marks
    // where the number goes.
    struct Case {
        bool abbreviate;
        bool format;
        std::string specialFormat;
        double value;
        std::string expected;
    };
    // Shortening turns 1500 into 1.50k but leaves 999 alone, as it is below a thousand. Separators
    // also work inside a special format, giving x1,234,567. A special format of blanks counts as
    // none, so 42 stays 42.
    const std::vector<Case> cases = {
        {false, false, "", 0.0, "0"},
        {false, false, "", 1234.0, "1234"},
        {false, true, "", 1234.0, "1,234"},
        {false, false, "{0} $", 0.0, "0 $"},
        {false, true, "x{0}", 1234567.0, "x1,234,567"},
        {true, false, "", 1500.0, "1.50k"},
        {true, true, "", 999.0, "999"},
        {false, false, "  ", 42.0, "42"},
    };
    for (const Case& c : cases) {
        // The settings and the amount are in place before the counter is shown, and each counter
        // is destroyed after its check. Every case therefore tests a first display and not a
        // change.
        money->willAbbrivate = c.abbreviate;
        money->willFormat = c.format;
        money->specialFormat = c.specialFormat;
        Money().SetCurrency(c.value);
        CurrencyPanelHandler& counter = ShownCounter("Counter", money);
        EXPECT_EQ(TextOf(counter), c.expected) << c.value << " " << c.specialFormat;
        EXPECT_EQ(counter.ShownCurrency(), c.value);
        engine::DestroyImmediate(counter.GetGameObject());
    }
}

TEST_F(CurrencyCounter, TheBackgroundFitsTheTextAtTheEndOfTheFrame) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    const float textWidth = counter.currencyText->GetRectTransform().Size().x;
    // The width follows the text with 40 added, while the height stays at 100.
    EXPECT_FLOAT_EQ(counter.backgroundRect->Size().x, textWidth + 40.0f);
    EXPECT_FLOAT_EQ(counter.backgroundRect->Size().y, 100.0f);
}

TEST_F(CurrencyCounter, ChangesCountUpOverOneSecondOrJump) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    Money().AddCurrency(10.0);
    EXPECT_TRUE(counter.IsCounting());
    Seconds(0.5);
    const double halfway = std::stod(TextOf(counter));
    // The middle of a count from 0 to 10 is about 5, and the wide bounds leave room for the shape
    // of the curve.
    EXPECT_GT(halfway, 3.0);
    EXPECT_LT(halfway, 7.0);
    Seconds(0.6);
    EXPECT_FALSE(counter.IsCounting());
    EXPECT_EQ(TextOf(counter), "10");
    EXPECT_EQ(counter.ShownCurrency(), 10.0);

    // The second argument skips the count-up, so the text and the shown value are right at once,
    // without a frame in between.
    Money().AddCurrency(5.0, true);
    EXPECT_FALSE(counter.IsCounting());
    EXPECT_EQ(TextOf(counter), "15");
    EXPECT_EQ(counter.ShownCurrency(), 15.0);
}

TEST_F(CurrencyCounter, ASecondChangeCutsTheCountUpShortAndStartsFromItsEnd) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    Money().AddCurrency(100.0);
    Seconds(0.3);
    Money().AddCurrency(50.0);
    // The first change is wholly shown before the second counts on from there.
    EXPECT_EQ(counter.ShownCurrency(), 100.0);
    Frames(1);
    // The text is read a frame later. Had the count gone on from its number at 0.3 s, it would
    // still be below 100 here.
    EXPECT_GE(std::stod(TextOf(counter)), 100.0);
    Seconds(1.1);
    EXPECT_EQ(TextOf(counter), "150");
    EXPECT_EQ(counter.ShownCurrency(), 150.0);
}

TEST_F(CurrencyCounter, AChangeWhileHiddenOrInactiveIsTakenWhenItShowsAgain) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    counter.GetGameObject().SetActive(false);
    // The change comes while the object is inactive, so the text can move from 0 to 30 only by
    // reading the stored value when shown again.
    Money().AddCurrency(30.0);
    counter.GetGameObject().SetActive(true);
    counter.Appear();
    Frames(1);
    EXPECT_EQ(TextOf(counter), "30");
    EXPECT_EQ(counter.ShownCurrency(), 30.0);
    // Hidden while counting: the shown value takes the whole change.
    Money().AddCurrency(10.0);
    // Five frames are well inside the one-second count, so hiding catches it unfinished and the
    // shown value must jump from partway to 40.
    Frames(5);
    counter.Disappear();
    EXPECT_FALSE(counter.IsCounting());
    EXPECT_EQ(counter.ShownCurrency(), 40.0);
}

TEST_F(CurrencyCounter, ACounterShownTwiceCountsEachChangeOnce) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    // The counter is already shown, so this second call must not subscribe again. With two
    // subscriptions the listener counts below would be 2.
    counter.Appear();
    Frames(3);
    Money().AddCurrency(10.0, true);
    EXPECT_EQ(TextOf(counter), "10");
    EXPECT_EQ(Money().OnVisibleCurrencyUpdate.Count(), 1);
    EXPECT_EQ(counter.FlowHandler()->OnZuvoReach.Count(), 1);
}

TEST_F(CurrencyCounter, TwoCountersBothShowChangesAndTheNewestTakesTheFlyingPieces) {
    CurrencyPanelHandler& first = ShownCounter("First", money);
    CurrencyPanelHandler& second = ShownCounter("Second", money);
    Money().AddCurrency(10.0, true);
    EXPECT_EQ(TextOf(first), "10");
    EXPECT_EQ(TextOf(second), "10");

    int completions = 0;
    Money().AddCurrency(20.0, glm::vec2(0.0f), [&] { ++completions; });
    // Twenty makes two pieces, at one for each 10, as 500 makes fifty in the key test. Two
    // counters are shown, so a total of two means that only one of them launched pieces.
    EXPECT_EQ(FlyingPieces().size(), 2u);
    Seconds(3.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(first.ShownCurrency(), 30.0);
    EXPECT_EQ(second.ShownCurrency(), 30.0);

    // With the newest hidden, the one still shown takes the pieces.
    second.Disappear();
    Frames(3);
    Money().AddCurrency(20.0, glm::vec2(0.0f), [&] { ++completions; });
    Seconds(3.0);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(first.ShownCurrency(), 50.0);
    first.Disappear();
    Frames(3);
    // Once the last counter is hidden, nobody is left to take flying pieces.
    EXPECT_FALSE(Money().OnCurrencyUpdateZuvoFlow.HasListeners());
}

TEST_F(CurrencyCounter, ACounterOfAnUnknownCurrencyShowsNothing) {
    // This currency is made here and never added to the known ones, and setting a key does not
    // change that. The counter finds no currency, so its text stays empty even when money changes.
    templ::CurrencyScriptable unlisted;
    unlisted.key = "Money";
    CurrencyPanelHandler& counter = ShownCounter("Counter", &unlisted);
    Money().AddCurrency(10.0, true);
    EXPECT_EQ(counter.Currency(), nullptr);
    EXPECT_EQ(TextOf(counter), "");
}

TEST_F(CurrencyCounter, KeyAAddsFiveHundredFlyingWhileVisible) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    engine::Input::InjectKey(engine::KeyCode::A, true);
    Frames(1);
    // The key is released so that the later injection is a fresh press. That one comes while the
    // counter is hidden, and the amount must stay at 500.
    engine::Input::InjectKey(engine::KeyCode::A, false);
    EXPECT_EQ(Money().Currency(), 500.0);
    EXPECT_EQ(FlyingPieces().size(), 50u);
    Seconds(3.0);
    EXPECT_EQ(counter.ShownCurrency(), 500.0);

    counter.Disappear();
    Frames(3);
    engine::Input::InjectKey(engine::KeyCode::A, true);
    Frames(1);
    EXPECT_EQ(Money().Currency(), 500.0);
}

TEST_F(CurrencyCounter, ACounterThatDoesNotTrackFlyingPiecesLeavesThemToOthers) {
    // The flag is cleared before the counter is shown, because showing it is when it would start
    // listening for flying pieces.
    money->willTrackZuvoFlow = false;
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    EXPECT_FALSE(Money().OnCurrencyUpdateZuvoFlow.HasListeners());
    int completions = 0;
    Money().AddCurrency(20.0, glm::vec2(0.0f), [&] { ++completions; });
    EXPECT_TRUE(FlyingPieces().empty());
    Seconds(2.0);
    // With no counter taking the pieces, nothing flies and the callback does not run, so code that
    // waits for it would wait in vain.
    EXPECT_EQ(completions, 0);
    // It still shows changes made in view.
    Money().AddCurrency(1.0, true);
    // The 20 sent as flying pieces never reached this counter, so it shows 1 and not 21.
    EXPECT_EQ(counter.ShownCurrency(), 1.0);
}
