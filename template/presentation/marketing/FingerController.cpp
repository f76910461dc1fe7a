/*
 * Shows a hand image and its shadow at the pointer and animates them on press and release. Each
 * setter goes through Change, which loads the saved settings if needed, stores the new value and
 * lets OnSettingsChanged rebuild the whole look. Update picks between two modes: an always active
 * hand follows the pointer in every frame and only shrinks on a press, while the other kind
 * appears on press and vanishes on release. The animations carry the hand image's id, so a new one
 * or a changed setting can stop the one before. Start loads and applies the settings, and
 * OnDestroy saves them.
 */
#include "template/presentation/marketing/FingerController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/foundation/SaveService.h"
#include "template/foundation/SingletonComponent.h"
#include "template/foundation/Zuvo.h"

namespace templ {

namespace {
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}
} // namespace

std::vector<SavedAs> FingerController::SavedFields() {
    return {{"Scale", scale},
            {"Rotation", rotation},
            {"IsActive", isActive},
            {"IsAlwaysActive", isAlwaysActive},
            {"ImageIndex", imageIndex}};
}

void FingerController::SaveDefaults() {
    if (SaveService* store = Zuvo::GetService<SaveService>()) store->SaveDefaults(this);
}

void FingerController::Load() {
    // Set even when there is no store, so EnsureLoaded tries only once.
    loaded = true;
    if (SaveService* store = Zuvo::GetService<SaveService>()) store->Load(this);
}

void FingerController::Save() {
    // OnDestroy calls this, and the singleton may already be gone by then.
    if (!SingletonComponent<Zuvo>::HasInstance()) return;
    if (SaveService* store = Zuvo::GetService<SaveService>()) store->Save(this);
}

void FingerController::EnsureLoaded() {
    if (!loaded) Load();
}

// T is deduced from both arguments, so field and value must have exactly the same type;
// SetImageIndex casts for this reason.
template <class T>
void FingerController::Change(T& field, T value) {
    EnsureLoaded();
    field = value;
    OnSettingsChanged();
}

int FingerController::Wrap(int value) const {
    const int count = static_cast<int>(handSprites.size());
    // An empty list would otherwise mean a division by zero below.
    if (count == 0) return 0;
    // Non-negative, so a negative index still names a sprite.
    return ((value % count) + count) % count;
}

void FingerController::SetScale(float value) {
    Change(scale, value);
}

void FingerController::SetRotation(float value) {
    Change(rotation, value);
}

void FingerController::SetIsActive(bool value) {
    Change(isActive, value);
}

void FingerController::SetIsAlwaysActive(bool value) {
    Change(isAlwaysActive, value);
}

int FingerController::ImageIndex() const {
    // Wrapped on reading as well as in the setter, because a loaded index may not fit the current
    // sprite list.
    return Wrap(imageIndex);
}

void FingerController::SetImageIndex(int value) {
    Change(imageIndex, static_cast<std::int32_t>(Wrap(value)));
}

void FingerController::Start() {
    EnsureLoaded();
    Initialize();
}

void FingerController::Initialize() {
    OnSettingsChanged();
    if (isActive && isAlwaysActive) Show();
}

void FingerController::OnDestroy() {
    Save();
}

void FingerController::KillAnimations() {
    if (handImage) engine::Tweens::KillById(engine::TweenId(*handImage));
}

void FingerController::OnSettingsChanged() {
    GetGameObject().SetActive(isActive);
    // Has to come before the look is set, or a running fade or scale would overwrite the values
    // below.
    KillAnimations();
    const bool shown = isActive && isAlwaysActive;
    SetAlpha(handImage.Get(), shown ? 1.0f : 0.0f);
    SetAlpha(shadowImage.Get(), shown ? ShadowAlpha : 0.0f);
    engine::Sprite* sprite =
        handSprites.empty() ? nullptr : handSprites[static_cast<size_t>(ImageIndex())].Get();
    for (engine::Image* image : {handImage.Get(), shadowImage.Get()}) {
        if (!image) continue;
        image->SetSprite(sprite);
        // Sizes the image to its new sprite, so this must come after SetSprite and before the size
        // is read for the pivot.
        image->SetNativeSize();
        image->GetTransform().SetLocalScale(glm::vec3(scale));
    }
    if (!handImage) return;
    handImage->GetTransform().SetRotation(
        glm::angleAxis(glm::radians(rotation), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (shadowImage) shadowImage->GetTransform().SetRotation(handImage->GetTransform().Rotation());
    const glm::vec2 size = handImage->GetRectTransform().Size();
    if (sprite && size.x > 0.0f && size.y > 0.0f) {
        // Scaling and rotating turn about the sprite's own pivot point.
        const glm::vec2 pivot = sprite->Pivot() / size;
        handImage->GetRectTransform().SetPivot(pivot);
        if (shadowImage) shadowImage->GetRectTransform().SetPivot(pivot);
    }
}

void FingerController::Update() {
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    // Press and Release change only the scale here, since OnSettingsChanged has already made the
    // hand visible.
    if (isAlwaysActive) {
        if (down) Press();
        if (up) Release();
        Follow();
        return;
    }
    if (down) Show();
    if (up) Hide();
    // Follows only while the button is held. On the release frame the hand stays put and fades out
    // where it was.
    if (engine::Input::GetMouseButton(0)) Follow();
}

// Maps the pointer's place on the screen to a world position between the two corner markers. A
// pointer at 270 on a screen 1080 pixels wide gives 0.25, a quarter of the way from the left
// marker to the right one. Outside the screen the fraction is clamped, so the hand stops at the
// edge.
void FingerController::Follow() {
    if (!handImage || !screenPosBottomLeft || !screenPosTopRight) return;
    const glm::vec2 pointer = engine::Input::MousePosition();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float fx = width > 0.0f ? std::clamp(pointer.x / width, 0.0f, 1.0f) : 0.0f;
    const float fy = height > 0.0f ? std::clamp(pointer.y / height, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 bl = screenPosBottomLeft->Position();
    const glm::vec3 tr = screenPosTopRight->Position();
    const glm::vec3 at{bl.x + (tr.x - bl.x) * fx, bl.y + (tr.y - bl.y) * fy, 0.0f};
    handImage->GetTransform().SetPosition(at);
    if (!shadowImage) return;
    engine::Transform& shadow = shadowImage->GetTransform();
    // Placed on the hand first, so the offset below starts afresh each time and does not add up
    // over the frames.
    shadow.SetPosition(at);
    const glm::vec2 size = handImage->GetRectTransform().Size();
    // Shifts the shadow left and down by 4.5% of the hand's scaled size: 9 units for a size of 200
    // at scale 1.
    shadow.SetLocalPosition(shadow.LocalPosition() +
                            glm::vec3(-ShadowOffset * size.x * scale, -ShadowOffset * size.y * scale, 0.0f));
}

namespace {
// One step of an animation: hand and shadow together, after the steps before.
void ScaleStep(engine::Sequence& sequence, engine::Image& hand, engine::Image* shadow, float to,
               float duration) {
    sequence.Append(engine::TweenScale(hand.GetTransform(), to, duration));
    if (shadow) sequence.Join(engine::TweenScale(shadow->GetTransform(), to, duration));
}
void FadeStep(engine::Sequence& sequence, engine::Image& hand, engine::Image* shadow, float handAlpha,
              float duration) {
    // Append starts a new step and Join runs the shadow's tween beside it. The shadow's alpha
    // stays in proportion, so a hand at 1 has a shadow at 0.25.
    sequence.Append(engine::TweenFade(hand, handAlpha, duration));
    if (shadow)
        sequence.Join(engine::TweenFade(*shadow, handAlpha * FingerController::ShadowAlpha, duration));
}
} // namespace

// Needs handImage, which each caller checks first. The kill must come before the new sequence
// takes the same id, or it would stop that one too.
engine::Sequence FingerController::NewAnimation() {
    KillAnimations();
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetId(engine::TweenId(*handImage));
    return sequence;
}

void FingerController::Press() {
    if (!handImage) return;
    engine::Sequence sequence = NewAnimation();
    handImage->GetTransform().SetLocalScale(glm::vec3(scale));
    ScaleStep(sequence, *handImage, shadowImage.Get(), PressedScale * scale, 0.2f);
}

void FingerController::Release() {
    if (!handImage) return;
    // Starts from the current scale, so a press cut short grows back from where it stopped.
    engine::Sequence sequence = NewAnimation();
    ScaleStep(sequence, *handImage, shadowImage.Get(), scale, 0.2f);
}

void FingerController::Show() {
    if (!handImage) return;
    engine::Sequence sequence = NewAnimation();
    handImage->GetTransform().SetLocalScale(glm::vec3(scale));
    // The steps run in turn: 0.15 seconds of fading in, then 0.2 seconds of shrinking to 0.9 of
    // the scale. Hide plays them in reverse order.
    FadeStep(sequence, *handImage, shadowImage.Get(), 1.0f, 0.15f);
    ScaleStep(sequence, *handImage, shadowImage.Get(), PressedScale * scale, 0.2f);
}

void FingerController::Hide() {
    if (!handImage) return;
    engine::Sequence sequence = NewAnimation();
    ScaleStep(sequence, *handImage, shadowImage.Get(), scale, 0.2f);
    FadeStep(sequence, *handImage, shadowImage.Get(), 0.0f, 0.15f);
}

} // namespace templ
