/*
 * Drives an Animator through a small controller and checks which state each layer is in and how
 * far it has got. The fixture builds the state graph and attaches it to a new object, then a test
 * sets parameters or calls Play and steps the engine to see the result. Normalized time is the
 * common measure: seconds played divided by the state's length, so 1.5 is halfway through a second
 * pass. The expected values rest on frames of 1/60 s, which makes 30 frames half a second.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

namespace {

class Animation : public ::testing::Test {
protected:
    void SetUp() override {
        controller.AddParameter("Jump", Type::Trigger);
        controller.AddParameter("Run", Type::Bool);
        controller.AddParameter("walkSpeed", Type::Float);
        // The default is 1 rather than 0 so that a test can tell a restored default from a zeroed
        // value.
        controller.AddParameter("poseIndex", Type::Int).defaultInt = 1;
        controller.AddState("Idle", 1.0f, true);
        controller.AddState("Jump", 0.5f, false);
        controller.AddState("Run", 0.8f, true);
        controller.AddState("Pose3", 1.0f, false);
        controller.AddState("Dance", 0.8f, true); // no way out but Play
        controller.AddTransition("Idle", "Jump").When("Jump", Mode::If);
        // Exit time is normalized, so 1.0 means one full pass: 0.5 s, or 30 frames, for this
        // state.
        controller.AddTransition("Jump", "Idle").WithExitTime(1.0f);
        // Both conditions must hold at once; the bool alone leaves the animator in Idle.
        controller.AddTransition("Idle", "Run").When("Run", Mode::If).When("walkSpeed", Mode::Greater, 0.1f);
        controller.AddTransition("Run", "Idle").When("Run", Mode::IfNot);
        controller.AddAnyStateTransition("Pose3").When("poseIndex", Mode::Equals, 3.0f);
        // States added without a layer index go to layer 0, so this layer is number 1, the index
        // passed for Wave.
        controller.AddLayer("Upper Body", 0.25f);
        controller.AddState("Wave", 2.0f, true, 1);

        animator = &GameObject::Create("body").AddComponent<Animator>();
        animator->SetController(&controller);
    }

    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    // In the tests a plain Time() calls this helper, while Time::SetTimeScale still reaches the
    // engine's class, because the lookup of a name before :: ignores functions.
    float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    Engine engine;
    AnimatorController controller{"Body"};
    Animator* animator = nullptr;
};

} // namespace

// Each block of 30 frames adds 0.5 s times the speed, and times the time scale until unscaled mode
// is set. The steps are 0.5, then 1.0 at speed 2, then 0.5 at scale 0.5, then 1.0 again. A looping
// state does not wrap this sum, hence 3.0 at the end.
TEST_F(Animation, DefaultStateAndNormalizedTimeAdvanceWithSpeed) {
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(State(1), "Wave");
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));

    engine.RunFrames(30);
    EXPECT_NEAR(Time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time(1), 0.25f, 1e-4f);
    animator->SetSpeed(2.0f);
    engine.RunFrames(30);
    EXPECT_NEAR(Time(), 1.5f, 1e-4f); // second pass, halfway
    Time::SetTimeScale(0.5f);
    engine.RunFrames(30);
    EXPECT_NEAR(Time(), 2.0f, 1e-4f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    engine.RunFrames(30);
    EXPECT_NEAR(Time(), 3.0f, 1e-4f);
}

TEST_F(Animation, PlayEntersAStateAtOnce) {
    animator->Play("Dance");
    EXPECT_EQ(State(), "Dance");
    EXPECT_EQ(Time(), 0.0f);
    // 24 frames are 0.4 s, half of Dance's 0.8 s.
    engine.RunFrames(24);
    EXPECT_NEAR(Time(), 0.5f, 1e-4f);
    animator->Play("Dance"); // already current: keeps its time
    EXPECT_NEAR(Time(), 0.5f, 1e-4f);
    animator->Play("", 0, 0.25f);
    EXPECT_EQ(State(), "Dance");
    EXPECT_EQ(Time(), 0.25f);
    animator->Play(Animator::StringToHash("Idle"), 0, 0.0f);
    EXPECT_EQ(State(), "Idle");

    animator->Play("Wave", -1, 0.5f); // found on the second layer
    EXPECT_EQ(State(1), "Wave");
    EXPECT_EQ(Time(1), 0.5f);

    LogCapture log;
    animator->Play("Fly");
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(log.Contains("Animator.Play: there is no state 'Fly'"));
}

TEST_F(Animation, TriggerFiresATransitionAndIsConsumed) {
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    engine.RunFrame();
    EXPECT_EQ(State(), "Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_EQ(Time(), 0.0f);

    // A trigger that no transition of the current state tests waits.
    animator->SetTrigger("Jump");
    // Jump was entered at time 0, so 29 frames bring it to 29/30 and the exit needs one more.
    engine.RunFrames(29);
    EXPECT_EQ(State(), "Jump");
    engine.RunFrame(); // exit time 1 of a half-second clip
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    // The waiting trigger did not fire in the frame that entered Idle; it is tested from Idle one
    // frame later.
    engine.RunFrame();
    EXPECT_EQ(State(), "Jump");

    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(Animation, ConditionsOnBoolFloatAndInt) {
    animator->SetBool("Run", true);
    engine.RunFrame();
    EXPECT_EQ(State(), "Idle"); // walkSpeed is not above 0.1 yet
    animator->SetFloat("walkSpeed", 0.5f);
    engine.RunFrame();
    EXPECT_EQ(State(), "Run");
    EXPECT_TRUE(animator->GetBool("Run")); // bools stay set
    animator->SetBool("Run", false);
    engine.RunFrame();
    EXPECT_EQ(State(), "Idle");

    EXPECT_EQ(animator->GetInteger("poseIndex"), 1);
    animator->SetInteger("poseIndex", 3);
    engine.RunFrame();
    EXPECT_EQ(State(), "Pose3");
    engine.RunFrames(5); // the any-state transition does not re-enter its own state
    EXPECT_NEAR(Time(), 5.0f / 60.0f, 1e-4f);
}

TEST_F(Animation, UnknownOrMistypedParametersWarnAndChangeNothing) {
    LogCapture log;
    animator->SetBool("Jump", true);
    animator->SetFloat("speed", 1.0f);
    animator->SetTrigger(Animator::StringToHash("Nope"));
    // Reading an unknown parameter yields 0 and warns too. This is the third "does not exist"
    // line, after SetFloat and the unknown hash.
    EXPECT_EQ(animator->GetFloat("speed"), 0.0f);
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_TRUE(log.Contains("Animator: parameter 'Jump' is of another type"));
    EXPECT_TRUE(log.Contains("Animator: parameter 'speed' does not exist"));
    EXPECT_EQ(log.Count("does not exist"), 3);

    auto& bare = GameObject::Create("bare").AddComponent<Animator>();
    bare.SetTrigger("Jump");
    EXPECT_EQ(bare.LayerCount(), 0);
    EXPECT_TRUE(log.Contains("Animator: the animator has no controller"));
}

TEST_F(Animation, ParametersAndLayers) {
    auto params = animator->Parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "Jump");
    EXPECT_EQ(params[0].type, Type::Trigger);
    EXPECT_EQ(params[3].nameHash, Animator::StringToHash("poseIndex"));

    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->GetLayerName(1), "Upper Body");
    EXPECT_EQ(animator->GetLayerIndex("Upper Body"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.25f);
    animator->SetLayerWeight(1, 1.5f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f); // the base layer always counts fully
}

TEST_F(Animation, DisabledAnimatorIsFrozenAndRebindResets) {
    engine.RunFrames(12);
    animator->SetEnabled(false);
    animator->SetTrigger("Jump");
    // While disabled, these frames add nothing to the 12/60 = 0.2 already played. The trigger set
    // meanwhile is kept and fires in the first frame after enabling.
    engine.RunFrames(30);
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(Time(), 0.2f, 1e-4f);
    animator->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(State(), "Jump");

    // 7 differs from the default 1, so the check after Rebind shows that parameters are reset
    // along with the state.
    animator->SetInteger("poseIndex", 7);
    animator->Rebind();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetInteger("poseIndex"), 1);
}

TEST_F(Animation, StatesStartCountingTheFrameAfterTheyAreEntered) {
    struct Starter : Behaviour {
        Animator* target = nullptr;
        void Update() override {
            // Play runs inside a frame here, and that frame must not count: the time is still 0 at
            // its end, and the next 24 frames give 0.5.
            if (target) target->Play("Dance", 0, 0.0f);
            // Cleared so that later frames do not start Dance over at 0.
            target = nullptr;
        }
    };
    auto& starter = GameObject::Create("starter").AddComponent<Starter>();
    starter.target = animator;
    engine.RunFrame();
    EXPECT_EQ(State(), "Dance");
    EXPECT_EQ(Time(), 0.0f);
    engine.RunFrames(24);
    EXPECT_NEAR(Time(), 0.5f, 1e-4f);
}

TEST_F(Animation, ALayerOrParameterAddedAfterAssigningStartsAtItsDefaults) {
    // The controller grows after SetController, and the animator has to pick that up before a
    // frame runs: weight 0.5, the new layer's state and the default 4.
    controller.AddLayer("Face", 0.5f);
    controller.AddState("Blink", 1.0f, true, 2);
    controller.AddParameter("mood", Type::Int).defaultInt = 4;
    EXPECT_EQ(animator->GetLayerWeight(2), 0.5f);
    EXPECT_EQ(State(2), "Blink");
    EXPECT_EQ(animator->GetInteger("mood"), 4);
    engine.RunFrames(30);
    EXPECT_NEAR(Time(2), 0.5f, 1e-4f);
}
