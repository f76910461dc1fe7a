/*
 * Runs a looping hand hint with an optional text box. PreAppear places the hint and fades it in,
 * and the end of that fade starts PlayHandAnimation. A loop is built between BeginLoop and
 * EndLoop, whose completion starts the next one, so the hint repeats until KillAnimation stops it.
 * PreDisappear stops the loop, fades the hint out and destroys the object.
 */
#include "template/presentation/tutorials/BaseHandTutorial.h"

#include <algorithm>
#include <cctype>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Sprite.h"
#include "template/foundation/extensions/ColorExtensions.h"
#include "template/foundation/extensions/IEnumerableExtensions.h"

namespace templ {

// Empty text counts as blank too, as all_of is true for an empty range. The unsigned char matters
// because isspace is undefined for negative values.
bool BaseHandTutorial::IsBlank(const std::string& value) {
    return std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Steps the index on each call and wraps at the end: with three positions, 2 is followed by 0. The
// list must not be empty, or the modulo divides by zero; AppearPosition checks that first.
int BaseHandTutorial::CurrentPositionIndex() {
    const int count = static_cast<int>(appearPositions.size());
    currentPositionIndex = (currentPositionIndex + 1) % count;
    return currentPositionIndex;
}

glm::vec2 BaseHandTutorial::AppearPosition() {
    if (appearPositions.empty()) return {0.0f, 0.0f};
    if (appearInOrder) return appearPositions[static_cast<size_t>(CurrentPositionIndex())];
    return IEnumerableExtensions::GetRandom(appearPositions);
}

engine::RectTransform* BaseHandTutorial::ShadowRect() const {
    return shadowImage ? &shadowImage->GetRectTransform() : nullptr;
}

engine::RectTransform* BaseHandTutorial::HandRect() const {
    return handImage ? &handImage->GetRectTransform() : nullptr;
}

void BaseHandTutorial::KillAnimation() {
    if (handContainer) engine::Tweens::KillById(AnimationId());
}

void BaseHandTutorial::Initialize() {
    SetDefaults();
}

void BaseHandTutorial::SetDefaults() {
    duration = 1.0f;
    scale = 1.0f;
    rotation = 0.0f;
    delayBetweenLoops = 0.5f;
    repeatType = templ::RepeatType::PingPong;
    text.clear();
    ease = engine::Ease::InOutSine;
    textOffset = {0.0f, -150.0f};
    SetAppearPosition({0.0f, 0.0f});
    appearInOrder = true;
    UpdateImage();
}

// Leaves the text, the appear positions and their order as they are, unlike SetDefaults.
void BaseHandTutorial::SetKindDefaults(float kindDuration, float kindDelayBetweenLoops,
                                       const glm::vec2& kindTextOffset) {
    repeatType = templ::RepeatType::PingPong;
    duration = kindDuration;
    scale = 1.0f;
    rotation = 0.0f;
    delayBetweenLoops = kindDelayBetweenLoops;
    ease = engine::Ease::InOutSine;
    textOffset = kindTextOffset;
}

void BaseHandTutorial::UpdateImage() {
    if (!handImage || !shadowImage) return;
    handImage->SetNativeSize();
    shadowImage->SetNativeSize();
    engine::Sprite* sprite = handImage->GetSprite();
    // Read after SetNativeSize, so that it matches the picture. A sprite pivot of (50, 180) in a
    // 100 by 200 picture gives (0.5, 0.9); the shadow takes the same fraction.
    const glm::vec2 size = handImage->GetRectTransform().Size();
    if (!sprite || size.x == 0.0f || size.y == 0.0f) return;
    // Turning and scaling then happen around the picture's own pivot (the fingertip).
    const glm::vec2 pivot = sprite->Pivot() / size;
    handImage->GetRectTransform().SetPivot(pivot);
    shadowImage->GetRectTransform().SetPivot(pivot);
}

void BaseHandTutorial::FadeCanvasGroup(float to, std::function<void()> onComplete) {
    engine::CanvasGroup* group = GetCanvasGroup();
    // Without a canvas group the callback still runs, as starting the animation and destroying the
    // hint both hang on it.
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    // Stops a fade-in that is cut short by a disappearance, so that only one fade drives the
    // alpha.
    engine::Tweens::KillByTarget(*group);
    engine::TweenFade(*group, to, FadeDuration).SetLink(*this).OnComplete(std::move(onComplete));
}

void BaseHandTutorial::PreAppear() {
    if (handContainer) handContainer->SetLocalScale(glm::vec3(scale));
    if (handImage) {
        handImage->GetTransform().SetRotation(
            glm::angleAxis(glm::radians(rotation), glm::vec3(0.0f, 0.0f, 1.0f)));
        if (shadowImage) shadowImage->GetTransform().SetRotation(handImage->GetTransform().Rotation());
    }
    if (engine::RectTransform* rect = GetRectTransform()) rect->SetAnchoredPosition(AppearPosition());
    // The hand starts moving only once the hint has fully faded in.
    FadeCanvasGroup(1.0f, [this] { PlayHandAnimation(true); });
    if (!textArea) return;
    if (IsBlank(text))
        textArea->GetGameObject().SetActive(false);
    else
        SetText(text, false);
}

void BaseHandTutorial::SetText(const std::string& targetText, bool withAnimation) {
    if (textArea) textArea->GetGameObject().SetActive(!IsBlank(targetText));
    // The coroutine is what stores and shows the text, so on an inactive hint this call changes
    // only whether the box is shown.
    if (IsActiveAndEnabled()) StartCoroutine(CRUpdateText(targetText, withAnimation));
}

// Takes the text by value, because the coroutine goes on after the caller's string may have gone.
engine::Routine BaseHandTutorial::CRUpdateText(std::string targetText, bool withAnimation) {
    text = targetText;
    if (textMesh) textMesh->SetText(text);
    if (textArea) textArea->GetRectTransform().SetAnchoredPosition(textOffset);
    // The text engine measures the new text by the next frame.
    co_await engine::NextFrame{};
    if (textArea && textMesh)
        textArea->GetRectTransform().SetSizeDelta(textMesh->GetRectTransform().Size() * TextBoxGrowth);
    // The fitter and the rebuild run after the box has its new size, so the layout is settled
    // before the punch starts.
    if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) {
        fitter->SetLayoutVertical();
        fitter->SetLayoutHorizontal();
    }
    if (engine::RectTransform* rect = GetRectTransform())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (withAnimation && textArea) {
        engine::Transform& box = textArea->GetTransform();
        // The punch is a tenth of the current scale, so it looks the same on a box of any size.
        engine::TweenPunchScale(box, box.LocalScale() * 0.1f, 0.1f, 10, 1.0f);
    }
}

void BaseHandTutorial::PreDisappear() {
    // Stops the loop first, or it would go on moving the hand during the fade.
    KillAnimation();
    FadeCanvasGroup(0.0f, [this] {
        SetDefaults();
        UpdateImage();
        // Waits for the fade to end; destroying the object earlier would cut it off.
        engine::Destroy(GetGameObject());
    });
}

// Run both on spawn and on despawn, so that neither old settings nor a running loop carries over
// to the next use.
void BaseHandTutorial::Reset() {
    KillAnimation();
    SetDefaults();
    UpdateImage();
}

void BaseHandTutorial::OnSpawn() {
    Reset();
}

void BaseHandTutorial::OnDespawn() {
    Reset();
}

engine::Sequence BaseHandTutorial::NewAnimation() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // KillAnimation finds the loop by this id, so a sequence made without NewAnimation would
    // outlive it.
    sequence.SetId(AnimationId()).SetLink(*this);
    return sequence;
}

void BaseHandTutorial::ShowHandAtOnce() {
    if (handImage) handImage->SetColor(ColorExtensions::ChangeAlpha(handImage->GetColor(), 1.0f));
    if (shadowImage)
        shadowImage->SetColor(ColorExtensions::ChangeAlpha(shadowImage->GetColor(), ShadowAlpha));
}

void BaseHandTutorial::AppendHandFade(engine::Sequence& sequence, bool in) {
    if (handImage) sequence.Append(engine::TweenFade(*handImage, in ? 1.0f : 0.0f, FadeDuration));
    // Joined, so the shadow fades along with the hand instead of after it, up to ShadowAlpha
    // rather than 1.
    if (shadowImage) sequence.Join(engine::TweenFade(*shadowImage, in ? ShadowAlpha : 0.0f, FadeDuration));
}

engine::Tween BaseHandTutorial::ShadowTo(const glm::vec2& offset, float seconds) {
    if (engine::RectTransform* shadow = ShadowRect()) return engine::TweenAnchorPos(*shadow, offset, seconds);
    // An empty tween of the same length keeps the steps after it on time when there is no shadow.
    return engine::Tweens::Float(0.0f, 0.0f, seconds, [](float) {});
}

engine::Tween BaseHandTutorial::MoveHintTo(const glm::vec2& to, float seconds) {
    if (engine::RectTransform* rect = GetRectTransform()) return engine::TweenAnchorPos(*rect, to, seconds);
    return engine::Tweens::Float(0.0f, 0.0f, seconds, [](float) {});
}

// Needs handContainer, which is used unchecked. From the second loop on, the delay between loops
// is spent moving: at 0.5 s the hint glides for half a second to a random position. Restart then
// fades the hand in for each loop, while the other repeat types keep it visible throughout.
engine::Sequence BaseHandTutorial::BeginLoop(bool isFirst) {
    handContainer->SetLocalScale(glm::vec3(scale));
    const glm::vec2 next = RandomCandidate();
    engine::Sequence sequence = NewAnimation();
    // The first press is where Appear placed the hint.
    if (!isFirst) sequence.Append(MoveHintTo(next, delayBetweenLoops));
    if (repeatType == templ::RepeatType::Restart)
        AppendHandFade(sequence, true);
    else
        ShowHandAtOnce();
    return sequence;
}

// Call it after the loop's own steps are in, so that Restart's fade-out comes last. The next loop
// is built afresh, not repeated, because it draws a new position; false makes it move there first.
void BaseHandTutorial::EndLoop(engine::Sequence& sequence) {
    if (repeatType == templ::RepeatType::Restart) AppendHandFade(sequence, false);
    sequence.OnComplete([this] { PlayHandAnimation(false); });
}

glm::vec2 BaseHandTutorial::RandomCandidate() const {
    return IEnumerableExtensions::GetRandom(appearPositions);
}

void BaseHandTutorial::OnDestroy() {
    BasePanel::OnDestroy();
    KillAnimation();
}

} // namespace templ
