/*
 * Checks that clips built in code reach transforms and blend shapes through an animator, and that
 * controller parameters choose which clip plays. The fixture builds a small figure and a
 * controller with three states; its tests start a state directly or set a parameter, run the
 * engine for some time or frames, then read the pose back. The last test builds its own smaller
 * setup for each of the other parameter types.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/VectorAsserts.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// A figure with an arm and a face; clips made in code move the arm and the face's smile.
class AnimatorClips : public ::testing::Test {
protected:
    AnimatorClips() {
        figure = &GameObject::Create("figure");
        arm = &GameObject::Create("arm", &figure->GetTransform()).GetTransform();
        auto& face = GameObject::Create("face", &figure->GetTransform());
        faceMesh = std::make_unique<Mesh>("face");
        // The order of adding fixes the indices the tests read: Frown is 0, Smile is 1.
        faceMesh->AddBlendShape("Frown");
        faceMesh->AddBlendShape("Smile");
        skinned = &face.AddComponent<SkinnedMeshRenderer>();
        skinned->SetSharedMesh(faceMesh.get());

        // Linear takes start time, start value, end time and end value. All four Wave curves run
        // over the same second, so at any moment the other three values can be worked out from the
        // arm's x.
        wave.SetCurve("arm", ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 2));
        wave.SetCurve("arm", ClipProperty::LocalEulerY, AnimationCurve::Linear(0, 0, 1, 90));
        wave.SetCurve("arm", ClipProperty::LocalScaleZ, AnimationCurve::Linear(0, 1, 1, 3));
        wave.SetBlendShapeCurve("face", "Smile", AnimationCurve::Linear(0, 0, 1, 100));
        // Both keys hold the same value, so the height doesn't depend on how far the clip has
        // played and can be compared exactly.
        sit.SetCurve("", ClipProperty::LocalPositionY, AnimationCurve::Linear(0, -0.5f, 1, -0.5f));
        stand.SetCurve("", ClipProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 0));

        controller.AddParameter("pose", Type::Int);
        controller.AddState("Stand", &stand);
        controller.AddState("Sit", &sit);
        controller.AddState("Wave", &wave);
        // No transition leads to Wave, so a test reaches it only by calling Play.
        controller.AddAnyStateTransition("Sit").When("pose", Mode::Equals, 1);
        controller.AddAnyStateTransition("Stand").When("pose", Mode::Equals, 2);
        animator = &figure->AddComponent<Animator>();
        animator->SetController(&controller);
    }

    Engine engine;
    GameObject* figure = nullptr;
    Transform* arm = nullptr;
    std::unique_ptr<Mesh> faceMesh;
    SkinnedMeshRenderer* skinned = nullptr;
    // One second long and not looping, unlike the two pose clips, which is what lets the end pose
    // hold.
    AnimationClip wave{"Wave", 1.0f, false};
    AnimationClip sit{"Sit", 1.0f, true};
    AnimationClip stand{"Stand", 1.0f, true};
    AnimatorController controller;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimatorClips, AStatePlayedByHashMovesTransformsAndBlendShapesAndHoldsItsEndPose) {
    animator->Play(Animator::StringToHash("Wave"));
    engine.RunFor(0.5);
    const float x = arm->LocalPosition().x;
    // The tolerance is wide because whole frames need not land exactly on 0.5 s. The checks below
    // are tighter since they compare with the x actually reached: at x = 1 they expect 45 degrees,
    // a scale of 2 and a weight of 50.
    EXPECT_NEAR(x, 1.0f, 0.05f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, x * 45.0f, 0.01f);
    EXPECT_NEAR(arm->LocalScale().z, 1.0f + x, 1e-3f);
    EXPECT_NEAR(skinned->GetBlendShapeWeight(1), x * 50.0f, 1e-2f);
    EXPECT_EQ(skinned->GetBlendShapeWeight(0), 0.0f);
    // That makes 1.5 s in total, past the clip's end, so every value must stay at its last key.
    engine.RunFor(1.0);
    ExpectNear(arm->LocalPosition(), {2, 0, 0}, 1e-4f);
    EXPECT_NEAR(arm->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(skinned->GetBlendShapeWeight(1), 100.0f, 1e-3f);
    // Disabled, it leaves the pose where it is.
    animator->SetEnabled(false);
    // 5 lies outside the curve's range of 0 to 2, so a single further write by the animator would
    // show.
    arm->SetLocalPosition({5, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(arm->LocalPosition().x, 5.0f);
}

TEST_F(AnimatorClips, AnIntParameterChoosesThePoseClip) {
    engine.RunFrames(2);
    EXPECT_EQ(figure->GetTransform().LocalPosition().y, 0.0f);
    animator->SetInteger("pose", 1);
    engine.RunFrames(2);
    EXPECT_EQ(figure->GetTransform().LocalPosition().y, -0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Sit"));
    animator->SetInteger("pose", 2);
    engine.RunFrames(2);
    // Sit left the figure at -0.5, so a height of 0 here shows that the pose really changed back.
    EXPECT_EQ(figure->GetTransform().LocalPosition().y, 0.0f);
}

TEST(AnimatorClipParameters, FloatBoolAndTriggerParametersChooseThePoseClipToo) {
    struct Case {
        const char* name;
        Type type;
        Mode mode;
        float threshold;
        void (*set)(Animator&);
    };
    // Each setter makes its own condition true, such as 0.7 against the threshold of 0.5. The
    // lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"speed", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("speed", 0.7f); }},
        {"seated", Type::Bool, Mode::If, 0.0f, [](Animator& a) { a.SetBool("seated", true); }},
        {"sitDown", Type::Trigger, Mode::If, 0.0f,
         [](Animator& a) { a.SetTrigger(Animator::StringToHash("sitDown")); }},
    };
    for (const Case& c : cases) {
        // The cases share the same assertion lines, so the trace names the one that failed.
        SCOPED_TRACE(c.name);
        // A new engine for every case keeps figures and parameter values from carrying over to the
        // next.
        Engine engine;
        AnimationClip stand("Stand", 1.0f, true);
        AnimationClip sit("Sit", 1.0f, true);
        stand.SetCurve("", ClipProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 0));
        sit.SetCurve("", ClipProperty::LocalPositionY, AnimationCurve::Linear(0, -0.5f, 1, -0.5f));
        AnimatorController controller;
        controller.AddParameter(c.name, c.type);
        controller.AddState("Stand", &stand);
        controller.AddState("Sit", &sit);
        // This transition starts from Stand alone, unlike the any-state ones of the fixture, so
        // the figure must be standing when the parameter is set.
        controller.AddTransition("Stand", "Sit").When(c.name, c.mode, c.threshold);
        auto& figure = GameObject::Create("figure");
        auto& animator = figure.AddComponent<Animator>();
        animator.SetController(&controller);
        engine.RunFrames(2);
        // Checked before the setter runs, so a transition that fired without its condition would
        // fail here.
        EXPECT_EQ(figure.GetTransform().LocalPosition().y, 0.0f);
        c.set(animator);
        engine.RunFrames(2);
        EXPECT_EQ(figure.GetTransform().LocalPosition().y, -0.5f);
    }
}
