/*
 * Drives virtual cameras, blends, noise, follow bodies and dolly carts through engine frames and
 * checks where things end up. The fixture builds one tagged main camera with a brain; most tests
 * add virtual cameras, change their priority or enabled state, run frames and then read the
 * brain's transform. A change of live camera shows on the rig at once, but the brain moves only
 * when a frame runs. Blend timings count frames at sixty to the second, and the frame that starts
 * a blend has weight 0, which explains counts such as 61 and 121.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraRig.h"
#include "engine/render/DollyCart.h"
#include "engine/render/FollowBody.h"
#include "engine/render/MultiChannelNoise.h"
#include "engine/render/Path.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include "CameraTestSupport.h"

using namespace engine;

namespace {

// Reads the brain's blending flag in every Update, as the game's waits do.
class BlendProbe : public Behaviour {
public:
    // Update comes before the rig phase of the same frame, so an entry shows the state the
    // previous frame left plus any switch made since.
    void Update() override { seen.push_back(brain->IsBlending()); }
    CameraBrain* brain = nullptr;
    std::vector<bool> seen;
};

class Rig : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, so objects can be created here. The
    // two pointers only refer to components on the created object and do not own them.
    Rig() {
        auto& go = GameObject::Create("Main Camera");
        go.SetTag("MainCamera");
        camera = &go.AddComponent<Camera>();
        brain = &go.AddComponent<CameraBrain>();
    }

    // The object is switched on or off before the component is added, so a camera made with
    // enabled false does not become live for a moment during setup. With the default priority, a
    // camera made later wins the tie against earlier ones.
    VirtualCamera& MakeVcam(const char* name, const glm::vec3& position, int priority = 10,
                            bool enabled = true) {
        auto& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        go.SetActive(enabled);
        auto& vcam = go.AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        return vcam;
    }

    glm::vec3 BrainPosition() const { return brain->GetTransform().Position(); }

    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

} // namespace

TEST_F(Rig, LiveCameraIsTheHighestPriorityTiesToTheMostRecentlyEnabled) {
    VirtualCamera& low = MakeVcam("low", {}, 5);
    VirtualCamera& a = MakeVcam("a", {}, 10);
    VirtualCamera& b = MakeVcam("b", {}, 10);
    CameraRig& rig = CameraRig::Current();
    struct Step {
        const char* what;
        std::function<void()> act;
        VirtualCamera* live;
    };
    // The steps build on each other, so their order matters. When low is raised, a is back on at
    // 10 and low wins with 11; in the last step low drops to 5 and b returns, leaving a and b tied
    // at 10 with b the later one.
    const Step steps[] = {
        {"b enabled last among equals", [] {}, &b},
        {"a enabled again", [&] { a.SetEnabled(false), a.SetEnabled(true); }, &a},
        {"a off", [&] { a.SetEnabled(false); }, &b},
        {"b object off", [&] { b.GetGameObject().SetActive(false); }, &low},
        {"low raised above a", [&] { a.SetEnabled(true), low.SetPriority(11); }, &low},
        {"b back", [&] { b.GetGameObject().SetActive(true), low.SetPriority(5); }, &b},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The rig must answer straight after the change, while the brain is asked only after a
        // frame has run.
        EXPECT_EQ(rig.LiveCamera(), s.live);
        engine.RunFrame();
        EXPECT_EQ(brain->ActiveVirtualCamera(), s.live);
        EXPECT_TRUE(s.live->IsLive());
    }
    Destroy(b.GetGameObject());
    // The frame lets the destruction take effect. Left are a at 10 and low at 5.
    engine.RunFrame();
    EXPECT_EQ(rig.LiveCamera(), &a);
}

TEST_F(Rig, FirstCameraIsACutAndTheBrainCarriesItsLens) {
    VirtualCamera& vcam = MakeVcam("v", {1, 2, 3});
    vcam.GetTransform().SetEulerAngles({10, 20, 0});
    vcam.SetFieldOfView(35);
    engine.RunFrame();
    // There is nothing to blend from yet, so the first camera is taken over in a single frame.
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {1, 2, 3});
    // Rotations are compared by the angle between them, because a quaternion and its negative
    // describe the same turn.
    EXPECT_LT(Quaternions::Angle(brain->GetTransform().Rotation(), Quaternions::Euler(10, 20, 0)), 0.01f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 35.0f);
}

TEST_F(Rig, BlendRunsTheDefaultTwoSecondsWithEaseInOut) {
    EXPECT_FLOAT_EQ(brain->DefaultBlend().time, 2.0f);
    EXPECT_EQ(brain->DefaultBlend().style, BlendStyle::EaseInOut);
    MakeVcam("a", {0, 0, 0}).SetFieldOfView(40);
    engine.RunFrame();
    // Made inactive so that its lens and the probe are ready before the activation below triggers
    // the blend.
    VirtualCamera& b = MakeVcam("b", {10, 0, 0}, 10, false);
    b.SetFieldOfView(80);
    auto& probe = GameObject::Create("probe").AddComponent<BlendProbe>();
    probe.brain = brain;

    b.GetGameObject().SetActive(true);
    EXPECT_TRUE(brain->IsBlending()); // reported before the rig phase starts it
    ASSERT_TRUE(brain->ActiveBlend().has_value());
    EXPECT_EQ(brain->ActiveBlend()->to, &b);
    EXPECT_EQ(brain->ActiveBlend()->elapsed, 0.0);
    engine.RunFrame(); // frame N: the blend starts at weight 0
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(BrainPosition(), {0, 0, 0});
    struct Sample {
        int frame; // frames after N
        float x;
    };
    int ran = 0;
    // The ease curve is 3t² - 2t³. After 30 of 120 frames t is 0.25, which gives 0.1875 - 0.03125
    // = 0.15625; t = 0.75 gives 0.84375, and the midpoint gives exactly half.
    for (const Sample& s : {Sample{30, 10 * 0.15625f}, Sample{60, 5.0f}, Sample{90, 10 * 0.84375f}}) {
        // Sample frames count from N, so only the difference to the previous sample is run.
        engine.RunFrames(s.frame - ran);
        ran = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(BrainPosition().x, s.x, 1e-3f);
    }
    // The lens uses the same weight as the position: 60 + 40 × (0.84375 - 0.5) = 73.75, which
    // equals 40 + 40 × 0.84375.
    EXPECT_NEAR(camera->FieldOfView(), 60.0f + 40.0f * (10 * 0.84375f / 10 - 0.5f), 1e-2f);
    engine.RunFrames(120 - ran);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {10, 0, 0});
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 80.0f);
    engine.RunFrame();

    // Update saw it blending from the frame of the enable until the frame whose rig phase ended it.
    ASSERT_EQ(probe.seen.size(), 122u);
    // Frame N, the 120 blend frames and the one extra frame make 122 entries. Entry 120 is still
    // true because its Update ran before the rig phase that ended the blend, so the first false is
    // entry 121.
    for (size_t i = 0; i <= 120; ++i)
        EXPECT_TRUE(probe.seen[i]) << i;
    EXPECT_FALSE(probe.seen[121]);
}

TEST_F(Rig, WaitWhileBlendingResumesWhenTheBlendIsOverWithOrWithoutAFrameFirst) {
    // Waiting at once, in the frame the camera is enabled, must not run before the blend either.
    for (bool frameFirst : {true, false}) {
        SCOPED_TRACE(frameFirst);
        // With frameFirst, b wins the tie at 10 by being enabled later; otherwise it wins with 12
        // against 11.
        VirtualCamera& a = MakeVcam("a", {0, 0, 0}, frameFirst ? 10 : 11);
        engine.RunFrame();
        VirtualCamera& b = MakeVcam("b", {0, 10, 0}, frameFirst ? 10 : 12, false);

        class Sequence : public Behaviour {
        public:
            // The coroutine keeps references across its suspensions, so next and brain must
            // outlive it. They do, as the cameras are destroyed only after the three seconds have
            // run.
            Routine Run(VirtualCamera& next, CameraBrain& brain, bool waitAFrame) {
                next.GetGameObject().SetActive(true);
                if (waitAFrame) co_await NextFrame{};
                co_await WaitWhile{[&brain] { return brain.IsBlending(); }};
                doneAt = Time::FrameCount();
            }
            long doneAt = 0;
        };
        auto& sequence = GameObject::Create("seq").AddComponent<Sequence>();
        // The starter gets its first Update in the next frame, hence the added one.
        const long started = Time::FrameCount() + 1;
        // Starts the coroutine from inside an Update, so the camera is enabled before that frame's
        // rig phase. The once flag keeps later frames from starting it again.
        class Starter : public Behaviour {
        public:
            void Update() override {
                if (!once) return;
                once = false;
                seq->StartCoroutine(seq->Run(*next, *brain, frameFirst));
            }
            bool once = true;
            bool frameFirst = true;
            Sequence* seq = nullptr;
            VirtualCamera* next = nullptr;
            CameraBrain* brain = nullptr;
        };
        auto& starter = GameObject::Create("starter").AddComponent<Starter>();
        starter.seq = &sequence;
        starter.next = &b;
        starter.brain = brain;
        starter.frameFirst = frameFirst;
        // Three seconds are 180 frames, enough for the blend and the frame after it.
        engine.RunFor(3.0);
        // Enabled in frame `started`; the blend ends in the rig phase 120 frames later; the wait sees it in
        // the next frame's routine phase.
        EXPECT_EQ(sequence.doneAt, started + 121);
        // Both cameras must go before the next round so that they do not compete with the new
        // pair. The sequence and starter objects stay, but once is already false, so they start
        // nothing more.
        Destroy(a.GetGameObject());
        Destroy(b.GetGameObject());
        engine.RunFrame();
    }
}

TEST_F(Rig, SwitchingStateCamerasInOneFrameBlendsFromTheOneLeft) {
    // As a camera service does: disable the state cameras, enable the target.
    VirtualCamera& ready = MakeVcam("ready", {0, 0, 0});
    VirtualCamera& playing = MakeVcam("playing", {0, 0, 20}, 10, false);
    engine.RunFrame();
    // For a moment no camera is live. No frame runs between these two calls, so the brain must see
    // one switch from ready to playing and blend, not cut.
    ready.SetEnabled(false);
    playing.GetGameObject().SetActive(true);
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;
    auto sub = brain->onCameraActivated.Subscribe(
        [&](VirtualCamera* to, VirtualCamera* from) { activations.emplace_back(to, from); });
    // The first of the 61 frames starts the blend at weight 0, leaving 60 elapsed: 1 s of 2, and z
    // halfway to 20.
    engine.RunFrames(61);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(BrainPosition().z, 10.0f, 1e-3f);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].first, &playing);
    EXPECT_EQ(activations[0].second, &ready);
    EXPECT_TRUE(ready.IsLive()); // still the outgoing side of the blend
    auto info = brain->ActiveBlend();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->from, &ready);
    EXPECT_NEAR(info->elapsed, 1.0, 1e-6);
}

TEST_F(Rig, CustomBlendsAndCutsOverrideTheDefault) {
    VirtualCamera& a = MakeVcam("a", {0, 0, 0});
    VirtualCamera& b = MakeVcam("b", {4, 0, 0}, 10, false);
    // The pair is directional: this entry covers a to b only. The null source in the next entry
    // matches any outgoing camera.
    brain->SetCustomBlend(&a, &b, {BlendStyle::Linear, 1.0f});
    brain->SetCustomBlend(nullptr, &a, {BlendStyle::Cut, 0.0f});
    engine.RunFrame();
    b.GetGameObject().SetActive(true);
    engine.RunFrames(16); // start + 15 frames = 0.25 s of 1 s, linear
    EXPECT_NEAR(BrainPosition().x, 1.0f, 1e-3f);
    b.SetEnabled(false); // back to a: any-to-a is a cut
    // The blend to b is only a quarter done here, yet the cut still drops it within one frame.
    engine.RunFrame();
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(BrainPosition(), {0, 0, 0});
}

TEST_F(Rig, BlendInsideABlendStartsWhereTheCameraIs) {
    MakeVcam("a", {0, 0, 0});
    engine.RunFrame();
    MakeVcam("b", {10, 0, 0});
    engine.RunFrames(61); // halfway: x = 5
    VirtualCamera& c = MakeVcam("c", {5, 10, 0});
    engine.RunFrame();
    // The camera may move on a little in this frame. At the midpoint the ease curve advances 1.5 /
    // 120 of the way per frame, here 0.125 units, so the tolerance is 0.2.
    ExpectNear(BrainPosition(), {5, 0, 0}, 0.2f);
    // The outgoing side is a mix of two cameras rather than one, so no camera is reported.
    EXPECT_EQ(brain->ActiveBlend()->from, nullptr);
    engine.RunFrames(120);
    ExpectNear(BrainPosition(), c.GetTransform().Position());
}

TEST_F(Rig, DestroyingTheCameraLeftMidBlendKeepsBlendingFromItsLastState) {
    VirtualCamera& a = MakeVcam("a", {0, 0, 0});
    engine.RunFrame();
    MakeVcam("b", {10, 0, 0}, 20);
    engine.RunFrames(30);
    // The blend is 29 frames in at this point. The remaining 31 must run as if a still stood at
    // the origin, so x reaches 5 at the halfway mark.
    Destroy(a.GetGameObject());
    engine.RunFrames(31); // 60 frames after the start: halfway
    EXPECT_NEAR(BrainPosition().x, 5.0f, 1e-3f);
}

TEST_F(Rig, NoiseMovesTheCameraOnlyWhenBothGainsAreAboveZero) {
    NoiseProfile profile("shake");
    profile.position.x = {{3.0f, 0.5f}, {11.0f, 0.2f}};
    profile.position.y = {{5.0f, 0.5f}};
    profile.orientation.z = {{2.0f, 4.0f}};
    struct Case {
        float amplitude, frequency;
        bool moves;
    };
    // Either gain at zero must give no offset at all, not even a constant one when only the
    // frequency is zero.
    for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}, Case{2.5f, 0.3f, true}}) {
        SCOPED_TRACE(::testing::Message() << c.amplitude << " " << c.frequency);
        VirtualCamera& vcam = MakeVcam("shaky", {0, 1, 0}, 50);
        auto& noise = vcam.GetGameObject().AddComponent<MultiChannelNoise>();
        noise.SetProfile(&profile);
        noise.SetAmplitudeGain(c.amplitude);
        noise.SetFrequencyGain(c.frequency);
        float largest = 0.0f;
        // The largest offset over 30 frames is kept, because in a single frame the noise could
        // happen to pass close to zero.
        for (int i = 0; i < 30; ++i) {
            engine.RunFrame();
            largest = std::max(largest, glm::length(BrainPosition() - glm::vec3(0, 1, 0)));
            // The virtual camera's own transform never shakes.
            ExpectNear(vcam.GetTransform().Position(), {0, 1, 0}, 0.0f);
        }
        if (c.moves)
            EXPECT_GT(largest, 1e-3f);
        else
            EXPECT_EQ(largest, 0.0f);
        // The noise was given the address of a local profile, so it is detached before that goes
        // out of scope. Without a profile the camera must be back at its exact place, hence the
        // zero tolerance.
        noise.SetProfile(nullptr);
        engine.RunFrame();
        ExpectNear(BrainPosition(), {0, 1, 0}, 0.0f);
        Destroy(vcam.GetGameObject());
        engine.RunFrame();
    }
}

TEST_F(Rig, FollowBodyKeepsTheOffsetInTheTargetsHeadingAndDamps) {
    auto& target = GameObject::Create("target").GetTransform();
    target.SetPosition({5, 0, 5});
    target.SetEulerAngles({30, 90, 0}); // pitch is ignored with world up
    VirtualCamera& vcam = MakeVcam("follow", {});
    auto& body = vcam.GetGameObject().AddComponent<FollowBody>();
    body.SetFollowOffset({0, 2, -10});
    body.SetDamping({0, 0, 0});
    vcam.SetFollow(&target);
    vcam.SetLookAt(&target);
    engine.RunFrame();
    // Facing +X, "behind" is -X.
    ExpectNear(BrainPosition(), {-5, 2, 5});
    // Unlike noise, following moves the virtual camera's own transform as well as the brain's.
    ExpectNear(vcam.GetTransform().Position(), {-5, 2, 5});
    // The view runs from (-5, 2, 5) to the target at (5, 0, 5), a difference of (10, -2, 0).
    ExpectNear(brain->GetTransform().Forward(), glm::normalize(glm::vec3(10, -2, 0)));

    body.SetDamping({1, 1, 1});
    target.SetPosition({5, 0, 15}); // 10 units along the frame's x
    engine.RunFrames(60);           // one damping time: 99 % of the way
    // One percent of the 10 units is still missing, so z is 14.9 instead of 15.
    EXPECT_NEAR(BrainPosition().z, 5 + 9.9f, 0.02f);
    // Multiplying by (1, 1, 0) drops z, which is checked above; the sideways move must leave x and
    // y as they were.
    ExpectNear(BrainPosition() * glm::vec3(1, 1, 0), {-5, 2, 0});
}

TEST_F(Rig, FollowBodyBindingModes) {
    auto& target = GameObject::Create("target").GetTransform();
    target.SetEulerAngles({30, 90, 0}); // facing +X, pitched down 30°
    struct Case {
        FollowBody::BindingMode mode;
        glm::vec3 expected;
    };
    // World space ignores the target's rotation. World up keeps only the heading, so behind is -X.
    // The full lock also follows the pitch of 30° (0.5235988 rad): the camera swings back 10 × cos
    // 30° ≈ 8.66 and up 10 × sin 30° = 5. Without roll the result is the same, as this target has
    // none.
    const Case cases[] = {
        {FollowBody::BindingMode::WorldSpace, {0, 0, -10}},
        {FollowBody::BindingMode::LockToTargetWithWorldUp, {-10, 0, 0}},
        {FollowBody::BindingMode::LockToTarget, {-10 * std::cos(0.5235988f), 5, 0}},
        {FollowBody::BindingMode::LockToTargetNoRoll, {-10 * std::cos(0.5235988f), 5, 0}},
    };
    // Cuts make one frame enough to reach each result; the default blend would still be under way.
    brain->SetDefaultBlend({BlendStyle::Cut, 0.0f});
    for (const Case& c : cases) {
        VirtualCamera& vcam = MakeVcam("v", {}, 30);
        auto& body = vcam.GetGameObject().AddComponent<FollowBody>();
        body.SetBinding(c.mode);
        vcam.SetFollow(&target);
        engine.RunFrame();
        ExpectNear(BrainPosition(), c.expected);
        Destroy(vcam.GetGameObject());
        engine.RunFrame();
    }
}

TEST_F(Rig, DollyCartSitsAtNormalisedPositionsAlongThePath) {
    auto& track = GameObject::Create("track");
    track.GetTransform().SetPosition({0, 1, 0});
    auto& path = track.AddComponent<Path>();
    // Two legs of 10 units each. Waypoints are local to the track, which stands at y = 1, so the
    // expected points have y = 1.
    path.SetWaypoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    auto& cart = GameObject::Create("cart").AddComponent<DollyCart>();
    cart.SetPositionUnits(Path::PositionUnits::Normalized);
    cart.SetPath(&path);
    struct Case {
        float position;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {0.0f, {0, 1, 0}},   {0.25f, {5, 1, 0}},  {0.5f, {10, 1, 0}},
        {1.0f, {10, 1, 10}}, {1.2f, {10, 1, 10}}, // past the end: placed at the end, value kept
        {-1.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The cart is placed as soon as the position is set; no frame runs in this test.
        cart.SetPosition(c.position);
        EXPECT_FLOAT_EQ(cart.Position(), c.position);
        ExpectNear(cart.GetTransform().Position(), c.expected);
    }
    // Three quarters of the way is the middle of the second leg, which runs along +Z, so the cart
    // faces that way.
    cart.SetPosition(0.75f);
    ExpectNear(cart.GetTransform().Forward(), {0, 0, 1});

    EXPECT_FLOAT_EQ(path.PathLength(), 20.0f);
    // Path units count waypoints: 1.5 is halfway along the second leg, 15 of 20 units, or 0.75
    // normalised.
    EXPECT_NEAR(path.FromPathUnits(1.5f, Path::PositionUnits::Normalized), 0.75f, 1e-6f);
    ExpectNear(path.EvaluatePosition(15, Path::PositionUnits::Distance), {10, 1, 5});
    ExpectNear(path.EvaluatePosition(0.5f, Path::PositionUnits::PathUnits), {5, 1, 0});
    path.SetLooped(true);
    // Looping adds a closing leg from (10, 0, 10) back to the start, √(100 + 100) ≈ 14.14 units
    // long. With three waypoints, path unit 3 is then the first one again.
    EXPECT_FLOAT_EQ(path.PathLength(), 20.0f + std::sqrt(200.0f));
    ExpectNear(path.EvaluatePosition(3.0f, Path::PositionUnits::PathUnits), {0, 1, 0});
}

TEST_F(Rig, DollyCartSpeedMovesItEachFrame) {
    auto& path = GameObject::Create("track").AddComponent<Path>();
    path.SetWaypoints({{0, 0, 0}, {0, 0, 6}});
    auto& cart = GameObject::Create("cart").AddComponent<DollyCart>();
    cart.SetPath(&path);
    cart.SetSpeed(3.0f); // distance units per second
    engine.RunFrames(60);
    // 3 units per second over 60 frames is 3, halfway along the 6-unit path, so the end of the
    // track plays no part.
    EXPECT_NEAR(cart.Position(), 3.0f, 1e-4f);
    ExpectNear(cart.GetTransform().Position(), {0, 0, 3});
}
