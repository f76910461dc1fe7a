/*
 * Drives the currency service through single currencies and compares three things after a change:
 * the value held, the value in the save store and what the listeners were told. A plain change
 * raises the visible-update list with the difference and a flag, while a change given a start
 * position goes to the flow list instead. Both kinds write the new value at once, so the flight is
 * only for show. The later tests cover lookup, an empty currency list, the level reward and a
 * restart.
 */
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "template/presentation/CurrencyTestSupport.h"

using namespace currency_test;

namespace {

// One call heard on the visible-update list: the reported difference and the animated flag that
// came with it.
struct Change {
    double change;
    bool flag;
};

class CurrencyService : public CurrencyTest {};

} // namespace

TEST_F(CurrencyService, ANewInstallReadsZeroForEveryCurrency) {
    ASSERT_EQ(service->CurrencyCount(), 2);
    EXPECT_EQ(service->GetCurrency(0)->Currency(), 0.0);
    EXPECT_EQ(service->GetCurrency(1)->Currency(), 0.0);
}

TEST_F(CurrencyService, ValuesStayAtZeroOrMoreAndListenersHearWhatReallyChanged) {
    struct Case {
        double stored;
        double amount;
        double expected;
    };
    // A change that ends where it began is still reported: 0 with a request of -5 stays 0 and is
    // heard once as a change of 0. NaN is taken as zero, so 10 drops to 0 and -10 is heard.
    const Case cases[] = {
        {0.0, 100.0, 100.0}, {100.0, 40.0, 40.0},
        {100.0, -50.0, 0.0}, // the change heard is -100, not -150
        {0.0, -5.0, 0.0},    {10.0, std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        // Set before subscribing, so that heard holds only the change under test.
        Money().SetCurrency(c.stored, true);
        std::vector<Change> heard;
        auto listening = Money().OnVisibleCurrencyUpdate.Subscribe([&](double change, bool animated) {
            heard.push_back({change, animated});
        });
        const double returned = Money().SetCurrency(c.amount, false);
        // The return value is the amount after clamping, not the amount asked for.
        EXPECT_EQ(returned, c.expected) << c.stored << " -> " << c.amount;
        // The fallback of -1 matches no expected value, so a key that was never written cannot
        // pass for a stored zero.
        EXPECT_EQ(Store().Get<double>("Zuvo.CurrencyService.Currencies.Money", -1.0), c.expected);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].change, c.expected - c.stored);
        EXPECT_FALSE(heard[0].flag);
    }
}

TEST_F(CurrencyService, AddCurrencyAddsToTheStoredValueAndPassesItsFlag) {
    Money().SetCurrency(25.0);
    std::vector<Change> heard;
    auto listening = Money().OnVisibleCurrencyUpdate.Subscribe([&](double change, bool animated) {
        heard.push_back({change, animated});
    });
    Money().AddCurrency(10.0, true);
    // 25 + 10 is 35, and taking 50 stops at 0, so the change heard is -35. Without a flag argument
    // the listener gets false.
    Money().AddCurrency(-50.0);
    EXPECT_EQ(Money().Currency(), 0.0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].change, 10.0);
    EXPECT_TRUE(heard[0].flag);
    EXPECT_EQ(heard[1].change, -35.0);
    EXPECT_FALSE(heard[1].flag);
    // The other currency keeps its own value.
    EXPECT_EQ(service->GetCurrency("Gems")->Currency(), 0.0);
}

TEST_F(CurrencyService, AFlyingChangeRaisesOnlyTheFlowListWithItsArguments) {
    Money().SetCurrency(5.0);
    int visible = 0;
    auto seeing = Money().OnVisibleCurrencyUpdate.Subscribe([&](double, bool) { ++visible; });
    std::vector<double> changes;
    glm::vec2 from{};
    std::uint32_t count = 0;
    int completions = 0;
    auto flying = Money().OnCurrencyUpdateZuvoFlow.Subscribe(
        [&](double change, glm::vec2 at, std::function<void()> onComplete, std::uint32_t pieces) {
            changes.push_back(change);
            from = at;
            count = pieces;
            // The flow listener takes over the duty to complete. The single completion counted
            // below comes from this call.
            if (onComplete) onComplete();
        });
    Money().AddCurrency(
        20.0, glm::vec2(0.0f, -320.0f), [&] { ++completions; }, 3);
    EXPECT_EQ(Money().Currency(), 25.0);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(changes, (std::vector<double>{20.0}));
    EXPECT_EQ(from, glm::vec2(0.0f, -320.0f));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(completions, 1);
}

TEST_F(CurrencyService, WithoutAFlowListenerNothingFliesAndNothingCompletes) {
    int completions = 0;
    EXPECT_EQ(Money().SetCurrency(30.0, glm::vec2(0.0f), [&] { ++completions; }), 30.0);
    // Time passes so that a late completion would be caught as well as an immediate one.
    Seconds(2.0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Money().Currency(), 30.0);
}

TEST_F(CurrencyService, CurrenciesAreFoundByIndexKeyOrAsset) {
    EXPECT_EQ(service->GetCurrency(0)->GetCurrencyScriptable(), money);
    EXPECT_EQ(service->GetCurrency(1)->GetCurrencyScriptable(), gems);
    EXPECT_EQ(service->GetCurrency("Gems"), service->GetCurrency(1));
    EXPECT_EQ(service->GetCurrency(gems), service->GetCurrency(1));
    EXPECT_EQ(service->GetCurrency("money"), nullptr); // ordinal
    EXPECT_EQ(service->GetCurrency("Coins"), nullptr);
    // It has the same key as a listed currency but is another object: lookup by asset goes by
    // identity, not by key.
    templ::CurrencyScriptable unlisted;
    unlisted.key = "Money";
    EXPECT_EQ(service->GetCurrency(&unlisted), nullptr);
    EXPECT_THROW(service->GetCurrency(2), std::out_of_range);
    EXPECT_THROW(service->GetCurrency(-1), std::out_of_range);
}

TEST_F(CurrencyService, AnEmptyListGivesNoCurrency) {
    // The fixture's service goes first, so that the one created below meets the empty list.
    engine::DestroyImmediate(service->GetGameObject());
    templ::Zuvo::Settings()->SetCurrencyScriptables({});
    auto& empty = engine::GameObject::Create("Empty").AddComponent<templ::CurrencyService>();
    EXPECT_EQ(empty.GetCurrency(), nullptr);
    EXPECT_EQ(empty.GetCurrency("Money"), nullptr);
    // There is no value to compare; the check is that the call returns normally.
    empty.AddLevelCompleteCurrency(); // nothing to pay into
}

TEST_F(CurrencyService, TheLevelRewardGoesIntoCurrencyZero) {
    service->levelCompleteCurrency = 150;
    EXPECT_EQ(service->LevelCompleteCurrency(), 150);
    // Paid twice so that adding (150 + 150 = 300) can be told from merely setting 150.
    service->AddLevelCompleteCurrency();
    service->AddLevelCompleteCurrency();
    EXPECT_EQ(service->GetCurrency(0)->Currency(), 300.0);
    EXPECT_EQ(service->GetCurrency(1)->Currency(), 0.0);
}

TEST_F(CurrencyService, ValuesSurviveARestart) {
    Money().SetCurrency(1234.5);
    service->GetCurrency("Gems")->SetCurrency(7.0);
    // Both currencies are looked up again afterwards instead of through references kept from
    // before the restart.
    Restart();
    EXPECT_EQ(Money().Currency(), 1234.5);
    EXPECT_EQ(service->GetCurrency("Gems")->Currency(), 7.0);
}
