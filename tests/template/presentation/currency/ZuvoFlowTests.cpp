/*
 * Follows a currency change from the split into pieces to their arrival at a counter. The flow
 * handler spawns pooled pieces, gives each a share and a growing start delay, and the counter's
 * shown value rises as they land, while the stored value has already changed. The caller's
 * completion must run once, also when there is nothing to fly or the counter hides midway. Pieces
 * and counters outlive a single pass of a loop, so the looping tests clear them away between
 * cases. Time moves only when a test runs frames or seconds.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Destroy.h"
#include "template/presentation/CurrencyTestSupport.h"

using namespace currency_test;
using templ::CurrencyPanelHandler;
using templ::ZuvoFlowHandler;

namespace {

class ZuvoFlow : public CurrencyTest {
protected:
    // Gives the share carried by each flying piece, in the order FlyingPieces returns them. The
    // expected lists below depend on that being the spawn order, because the first piece carries
    // the remainder.
    std::vector<double> Shares() {
        std::vector<double> shares;
        for (auto* p : FlyingPieces())
            shares.push_back(p->zuvoValue);
        return shares;
    }
    // Uses the same order as Shares, so the delay at index i belongs to the share at index i.
    std::vector<float> Delays() {
        std::vector<float> delays;
        for (auto* p : FlyingPieces())
            delays.push_back(p->distortedMovementSettings.Delay);
        return delays;
    }
};

} // namespace

TEST_F(ZuvoFlow, AChangeIsSplitIntoSharesSpawnedOneAfterAnother) {
    struct Case {
        double total;
        double perPoint;
        std::uint32_t max;
        std::uint32_t pieces; // 0: automatic count
        std::vector<double> shares;
    };
    // Shares are whole numbers and the first piece takes what is left over: 25 over two pieces is
    // 13 and 12, and 10 over three is 4, 3 and 3. A fraction is not handed out, so 10.5 over two
    // gives 5 and 5. A negative total with the automatic count travels as one piece.
    const std::vector<Case> cases = {
        {25.0, 10.0, 50, 0, {13.0, 12.0}},    {5.0, 10.0, 50, 0, {5.0}},
        {-25.0, 10.0, 50, 0, {-25.0}},        {10.0, 0, 0, 3, {4.0, 3.0, 3.0}},
        {-10.0, 0, 0, 3, {-4.0, -3.0, -3.0}}, {10.5, 0, 0, 2, {5.0, 5.0}},
    };
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    ZuvoFlowHandler& flow = *counter.FlowHandler();
    for (const Case& c : cases) {
        // A count of 0 picks the overload that works out the number of pieces from the amount per
        // piece and the maximum.
        if (c.pieces)
            flow.SpawnZuvoFlow(c.total, c.pieces, glm::vec2(0.0f), counter.currencyIcon->GetTransform());
        else
            flow.SpawnZuvoFlow(c.total, c.perPoint, c.max, glm::vec2(0.0f),
                               counter.currencyIcon->GetTransform());
        EXPECT_EQ(Shares(), c.shares) << c.total;
        // The starts are spread over half a second: with three pieces they are 0, 0.167 and 0.333
        // s, so the last one starts a step before the half second is up.
        const float step = 0.5f / static_cast<float>(c.shares.size());
        const std::vector<float> delays = Delays();
        for (size_t i = 0; i < delays.size(); ++i)
            EXPECT_FLOAT_EQ(delays[i], step * static_cast<float>(i));
        // Without this the next case would also count the pieces of this one.
        engine::ObjectPool::DespawnAll();
    }

    // 1000 / 10 would be 100 pieces; the cap makes it 50 with 20 each, 0.01 s apart, so the last
    // starts at 0.49 s.
    flow.SpawnZuvoFlow(1000.0, 10.0, 50, glm::vec2(0.0f), counter.currencyIcon->GetTransform());
    EXPECT_EQ(Shares(), std::vector<double>(50, 20.0));
    EXPECT_NEAR(Delays().back(), 0.49f, 1e-5f);
}

TEST_F(ZuvoFlow, TheAutomaticCountHasAFloorAndACap) {
    EXPECT_EQ(ZuvoFlowHandler::VariableZuvoAmount(0.5, 10.0, 50), 1u);
    EXPECT_EQ(ZuvoFlowHandler::VariableZuvoAmount(25.0, 10.0, 50), 2u);
    EXPECT_EQ(ZuvoFlowHandler::VariableZuvoAmount(1000.0, 10.0, 50), 50u);
    // The quotient is far beyond 32 bits, so the cap has to be applied before the conversion to an
    // integer; converting such a double is undefined in C++.
    EXPECT_EQ(ZuvoFlowHandler::VariableZuvoAmount(1e300, 10.0, 50), 50u);
    // An amount of zero per piece cannot be divided by, so the maximum is used.
    EXPECT_EQ(ZuvoFlowHandler::VariableZuvoAmount(100.0, 0.0, 7), 7u);
    // The cap beats the floor of one piece. A maximum of zero really means no pieces, the case
    // that completes at once further down.
    EXPECT_EQ(ZuvoFlowHandler::VariableZuvoAmount(100.0, 10.0, 0), 0u);
}

// The level reward as the won menu pays it, at both frame rates.
class ZuvoFlowReward : public ZuvoFlow, public ::testing::WithParamInterface<int> {};

TEST_P(ZuvoFlowReward, PiecesArriveTheCounterRisesAndTheCallerHearsOnce) {
    // The parameter is the frame rate, so the step is 1/60 or 1/30 of a second.
    Eng().SetFixedStep(1.0 / GetParam());
    // Set before the counter is shown, so that the counter starts out at 40.
    Money().SetCurrency(40.0);
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    // Drops whatever was played before, because the whole list of presets is compared at the end.
    engine::Haptics::Recorder()->Clear();

    int completions = 0;
    double shownAtCompletion = -1.0;
    Money().AddCurrency(100.0, glm::vec2(0.0f, -320.0f), [&] {
        ++completions;
        shownAtCompletion = counter.ShownCurrency();
    });
    // Stored at once, shown piece by piece.
    EXPECT_EQ(Money().Currency(), 140.0);
    // No count was passed, so the automatic one applies: ten pieces with a share of 10 each.
    ASSERT_EQ(FlyingPieces().size(), 10u);
    EXPECT_EQ(counter.ShownCurrency(), 40.0);
    for (auto* p : FlyingPieces()) {
        EXPECT_EQ(p->GetTransform().Parent(), &canvas->GetTransform());
        EXPECT_EQ(p->GetTransform().LocalPosition(), glm::vec3(0.0f, -320.0f, 0.0f));
    }
    // Hidden until its delay has passed.
    Frames(2);
    // Ten pieces start 0.05 s apart, so the last waits 0.45 s, much longer than two frames at
    // either rate.
    EXPECT_EQ(FlyingPieces().back()->GetTransform().LocalScale(), glm::vec3(0.0f));

    double previous = counter.ShownCurrency();
    bool rose = false;
    // Scaling by the rate allows four seconds of play at both rates. The loop stops on the frame
    // in which the completion runs, so the checks below see that very frame.
    for (int frame = 0; frame < 4 * GetParam() && completions == 0; ++frame) {
        Frames(1);
        EXPECT_GE(counter.ShownCurrency(), previous);
        // Asks for a value strictly between the two ends, so a counter that jumps from 40 straight
        // to 140 fails.
        rose |= counter.ShownCurrency() > 40.0 && counter.ShownCurrency() < 140.0;
        previous = counter.ShownCurrency();
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(completions, 1);
    // The caller hears before the last piece's share reaches the counter.
    EXPECT_EQ(shownAtCompletion, 130.0);
    // No frame has run since the completion, so the last share must land within the same frame:
    // 130 + 10.
    EXPECT_EQ(counter.ShownCurrency(), 140.0);
    EXPECT_EQ(TextOf(counter), "140");

    // Leaves time for a wrong second completion to show and for the last pieces to return to the
    // pool.
    Seconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::ObjectPool::SpawnedCount(), 0);
    EXPECT_EQ(engine::ObjectPool::IdleCount(piece), 10);
    // A pop and an arrival for every piece.
    EXPECT_EQ(engine::Haptics::Recorder()->PlayedPresets(),
              std::vector<engine::HapticTypes>(20, engine::HapticTypes::SoftImpact));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ZuvoFlowReward, ::testing::Values(60, 30));

TEST_F(ZuvoFlow, PiecesComeBackFromThePoolResetForTheNextChange) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    Money().AddCurrency(30.0, glm::vec2(0.0f), {}, 3);
    Seconds(3.0);
    ASSERT_EQ(engine::ObjectPool::IdleCount(piece), 3);
    int completions = 0;
    Money().AddCurrency(
        20.0, glm::vec2(100.0f, 0.0f), [&] { ++completions; }, 2);
    // Two of the three idle pieces were taken, which shows that the pool reuses pieces before it
    // makes new ones.
    EXPECT_EQ(engine::ObjectPool::IdleCount(piece), 1);
    Seconds(3.0);
    EXPECT_EQ(completions, 1);
    // 30 + 20. A reused piece that kept its earlier share of 10 or reported twice would spoil this
    // sum.
    EXPECT_EQ(counter.ShownCurrency(), 50.0);
}

TEST_F(ZuvoFlow, APieceStepsAFixedAmountEachFrame) {
    // Without the sideways pull a far piece moves speed / 60 a frame, so at 30 frames a second it covers
    // half the way in the same time.
    auto travelled = [this](int fps) {
        Eng().SetFixedStep(1.0 / fps);
        CurrencyPanelHandler& counter = MakeCounter("Counter", money, {0.0f, 900.0f});
        counter.Appear();
        Frames(3);
        counter.FlowHandler()->distortionMagnitude = 0.0f;
        Money().AddCurrency(10.0, glm::vec2(0.0f, -900.0f), {}, 1);
        templ::ZuvoFlowPiece* flying = FlyingPieces().at(0);
        // Half a second is 30 frames at 60 a second but only 15 at 30.
        Seconds(0.5);
        const float moved = flying->GetTransform().LocalPosition().y + 900.0f;
        // The counter and its pieces must go before the next call, or two counters would answer
        // the same currency.
        engine::DestroyImmediate(counter.GetGameObject());
        engine::ObjectPool::DespawnAll();
        return moved;
    };
    const float at60 = travelled(60);
    const float at30 = travelled(30);
    // 30 steps of 33.3 make 1000 units, well short of the 1800 to the counter, so the piece has
    // not arrived yet. One step is allowed either way.
    EXPECT_NEAR(at60, 30 * 2000.0f / 60.0f, 2000.0f / 60.0f);
    EXPECT_NEAR(at30, at60 / 2.0f, 2000.0f / 60.0f);
}

TEST_F(ZuvoFlow, WithNothingToFlyTheChangeArrivesAndCompletesAtOnce) {
    struct Case {
        const char* what;
        bool withTemplate;
        std::uint32_t max;
    };
    const Case cases[] = {{"no piece template", false, 50}, {"a maximum of no pieces", true, 0}};
    for (const Case& c : cases) {
        // A default-made Prefab stands for a currency without a piece template.
        money->zuvoPiece = c.withTemplate ? piece : engine::Prefab();
        money->maxZuvoAmount = c.max;
        // The case before left 25 stored, so each pass begins again from zero before its counter
        // is made.
        Money().SetCurrency(0.0, true);
        CurrencyPanelHandler& counter = ShownCounter("Counter", money);
        int completions = 0;
        Money().AddCurrency(25.0, glm::vec2(0.0f), [&] { ++completions; });
        // Checked before any frame has run, so the completion must happen inside AddCurrency
        // itself.
        EXPECT_EQ(completions, 1) << c.what;
        EXPECT_EQ(counter.ShownCurrency(), 25.0) << c.what;
        EXPECT_TRUE(FlyingPieces().empty());
        Seconds(1.0);
        EXPECT_EQ(completions, 1) << c.what;
        // Leaves only one counter listening in the next case.
        engine::DestroyImmediate(counter.GetGameObject());
    }
}

TEST_F(ZuvoFlow, PiecesStillFlyingAfterTheCounterHidesReportToNobodyAndGoBack) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    int completions = 0;
    Money().AddCurrency(
        30.0, glm::vec2(0.0f), [&] { ++completions; }, 3);
    counter.Disappear();
    Seconds(3.0);
    // The caller is still told once, although the hidden counter takes in none of the three
    // shares.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(counter.ShownCurrency(), 0.0);
    EXPECT_EQ(engine::ObjectPool::SpawnedCount(), 0);
    // The next appearance shows the stored value.
    counter.Appear();
    Frames(1);
    EXPECT_EQ(TextOf(counter), "30");
}

TEST_F(ZuvoFlow, TransformsAreProjectedIntoTheRootCanvasSpace) {
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    ZuvoFlowHandler& flow = *counter.FlowHandler();
    EXPECT_EQ(flow.rootRect.Get(), canvas->GetComponent<engine::RectTransform>());
    // The result is in canvas space, the same space in which a flow's start position is given.
    const glm::vec2 at = flow.TransformToScreenPosition(counter.currencyIcon->GetTransform());
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(at.y, 800.0f, 0.01f);
}

TEST_F(ZuvoFlow, TheTwoStepFlightSpreadsThenMovesAndReportsOnce) {
    templ::ZuvoFlowPiece* flying =
        engine::ObjectPool::Spawn<templ::ZuvoFlowPiece>(piece, &canvas->GetTransform());
    ASSERT_NE(flying, nullptr);
    flying->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    templ::TwoStepMovementSettings settings;
    settings.Delay = 0.1f;
    settings.SpreadTime = 0.2f;
    // Equal limits leave no range to choose from, which makes the spread predictable.
    settings.SpreadMinSpeed = 50.0f;
    settings.SpreadMaxSpeed = 50.0f;
    // Longer than one unit on purpose: the piece still spreads 50 units, not 100, so only the
    // direction counts. The 50 is also the whole distance covered in the 0.2 s, not a rate per
    // second.
    settings.SpreadDirection = {0.0f, 2.0f};
    settings.MoveTime = 0.3f;
    settings.MoveEaseType = engine::Ease::Linear;
    flying->Init(glm::vec2(-200.0f, 400.0f), 7.0, settings);
    std::vector<double> reached;
    flying->OnZuvoReach = [&](double value) { reached.push_back(value); };
    flying->TwoStepMovement();
    EXPECT_EQ(flying->GetTransform().LocalScale(), glm::vec3(0.0f));
    // The delay of 0.1 s and the spread of 0.2 s end at 0.3 s, so this looks just before the move
    // begins.
    Seconds(0.29);
    // Nearly spread 50 units up and grown to full size.
    EXPECT_NEAR(flying->GetTransform().LocalPosition().y, 50.0f, 1.0f);
    EXPECT_NEAR(flying->GetTransform().LocalPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(flying->GetTransform().LocalScale().x, 1.0f, 0.02f);
    EXPECT_TRUE(reached.empty());
    Seconds(0.3);
    EXPECT_EQ(reached, std::vector<double>{7.0});
    EXPECT_NEAR(flying->GetTransform().LocalPosition().x, -200.0f, 1e-3f);
    Seconds(0.3);
    EXPECT_FALSE(engine::ObjectPool::IsSpawned(flying->GetGameObject()));
    // The piece goes back to the pool at full scale, so the shrinking at the end does not carry
    // over to its next use.
    EXPECT_EQ(flying->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(reached.size(), 1u);
}
