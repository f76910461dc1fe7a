/*
 * Moves a follower along a path for a set simulated time and compares where it stands with speed
 * times time. The fixture builds a straight path and a follower and subscribes to the end event,
 * which counts the ends reached and notes the position at that moment. The tests then vary what
 * happens at the end (stop, loop, turn back), place the follower by hand, and swap the straight
 * lines for a smooth curve.
 */
#include <gtest/gtest.h>

#include "engine/render/PathFollower.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A straight 10-unit path along +x and a follower on it at 5 units per second.
class PathFollowing : public ::testing::Test {
protected:
    // The callback reads the position inside the event, so endX shows whether the follower was
    // already placed on the end when the event was raised.
    PathFollowing() {
        path = &GameObject::Create("path").AddComponent<Path>();
        path->SetWaypoints({{0, 0, 0}, {10, 0, 0}});
        follower = &GameObject::Create("bag").AddComponent<PathFollower>();
        follower->SetFollowSpeed(5.0f);
        follower->SetPath(path);
        sub = follower->OnEndReached().Subscribe([this] {
            ends++;
            endX = follower->GetTransform().Position().x;
        });
    }

    Engine engine;
    Path* path = nullptr;
    PathFollower* follower = nullptr;
    // Held as a member so that it lasts for the whole test; it is destroyed before the engine.
    Subscription sub;
    int ends = 0;
    float endX = -1.0f;
};

} // namespace

TEST_F(PathFollowing, ItRunsToTheEndRaisesTheEndOnceAndStopsFollowing) {
    engine.RunFor(1.0);
    EXPECT_NEAR(follower->GetTransform().Position().x, 5.0f, 0.1f);
    EXPECT_TRUE(follower->IsFollowing());
    EXPECT_EQ(ends, 0);
    // 2.5 s at 5 units a second would be 12.5 units, but the position is held at the path's end,
    // 10.
    engine.RunFor(1.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(endX, 10.0f);
    EXPECT_FALSE(follower->IsFollowing());
    EXPECT_FLOAT_EQ(follower->Percent(), 1.0f);
    engine.RunFor(1.0);
    EXPECT_EQ(ends, 1);
    // Restart goes back to the start position and runs again.
    follower->SetStartPosition(0.5f);
    follower->Restart();
    // Half of 10 units, taken at once without running a frame.
    EXPECT_FLOAT_EQ(follower->GetTransform().Position().x, 5.0f);
    // The remaining 5 units take one second.
    engine.RunFor(1.2);
    EXPECT_EQ(ends, 2);
}

TEST_F(PathFollowing, OffsetsRotationAndStartPosition) {
    // Waypoints are relative to the path's object, so moving it shifts the follower by 2 in z.
    path->GetTransform().SetPosition({0, 0, 2});
    follower->SetMotionOffset({0.0f, 1.0f});
    // With following off, the percent alone decides the position: 0.3 of 10 units is x 3, and the
    // motion offset adds 1 in y.
    follower->SetFollow(false);
    follower->SetPercent(0.3f);
    ExpectNear(follower->GetTransform().Position(), {3, 1, 2}, 1e-4f);
    ExpectNear(follower->GetTransform().Forward(), {1, 0, 0}, 1e-4f);
    // The start position is taken on enable.
    follower->SetStartPosition(0.8f);
    // Switching off and on again is what applies the new start: 0.8 of 10 is x 8, with offset and
    // path position kept.
    follower->SetEnabled(false);
    follower->SetEnabled(true);
    ExpectNear(follower->GetTransform().Position(), {8, 1, 2}, 1e-4f);
}

// 2.4 s at 5 units a second is 12 units, 2 past the end. Looping carries these over to x 2;
// ping-pong walks them back from 10 to x 8. Both pass an end once.
TEST_F(PathFollowing, LoopAndPingPongKeepGoingAndRaiseTheEndAtEachEnd) {
    struct Case {
        PathFollower::Wrap wrap;
        float xAfter2_4s;
    };
    for (const Case& c : {Case{PathFollower::Wrap::Loop, 2.0f}, Case{PathFollower::Wrap::PingPong, 8.0f}}) {
        follower->SetWrapMode(c.wrap);
        follower->SetFollow(true);
        // The follower is shared by both cases, so its place and the count are reset each time.
        follower->SetPercent(0.0f);
        ends = 0;
        engine.RunFor(2.4);
        EXPECT_EQ(ends, 1);
        EXPECT_NEAR(follower->GetTransform().Position().x, c.xAfter2_4s, 0.1f);
        EXPECT_TRUE(follower->IsFollowing());
    }
}

// In path units a whole number n is waypoint n. The z of -0.625 halfway along the first stretch
// fits a uniform Catmull-Rom spline: there the third waypoint, with z 10, weighs -1/16.
TEST(SmoothPath, ASplineRunsThroughTheWaypointsWithoutCornersAndMeasuresAlongTheCurve) {
    Engine engine;
    auto& path = GameObject::Create("path").AddComponent<Path>();
    path.SetWaypoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    const float straight = path.PathLength();
    path.SetSmooth(true);
    using Units = Path::PositionUnits;
    ExpectNear(path.EvaluatePosition(1, Units::PathUnits), {10, 0, 0}, 1e-4f);
    ExpectNear(path.EvaluatePosition(2, Units::PathUnits), {10, 0, 10}, 1e-4f);
    // Between the waypoints it bows out of the straight line, and the corner is rounded.
    EXPECT_NEAR(path.EvaluatePosition(0.5f, Units::PathUnits).z, -0.625f, 1e-3f);
    // Straight stretches would give tangents along +x before the corner and +z after it; the curve
    // must give nearly the same one on both sides.
    EXPECT_TRUE(VecNear(path.EvaluateTangent(0.999f, Units::PathUnits),
                        path.EvaluateTangent(1.001f, Units::PathUnits), 0.05f));
    // The straight length is 10 + 10 = 20, so the curve must measure more than 18 and not exactly
    // 20.
    EXPECT_GT(path.PathLength(), straight * 0.9f);
    EXPECT_NE(path.PathLength(), straight);
    // Distances along it come back to themselves.
    for (float d : {0.0f, 3.0f, 11.5f, path.PathLength()})
        EXPECT_NEAR(path.FromPathUnits(path.ToPathUnits(d, Units::Distance), Units::Distance), d, 1e-3f) << d;

    auto& follower = GameObject::Create("runner").AddComponent<PathFollower>();
    follower.SetFollowSpeed(path.PathLength()); // one second end to end
    follower.SetPath(&path);
    int ends = 0;
    // Declared after the counter it captures by reference, so the subscription goes first when the
    // test ends.
    auto sub = follower.OnEndReached().Subscribe([&] { ++ends; });
    engine.RunFor(0.5);
    EXPECT_EQ(ends, 0);
    engine.RunFor(0.55);
    EXPECT_EQ(ends, 1);
    ExpectNear(follower.GetTransform().Position(), {10, 0, 10}, 1e-3f);
}
