#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/pool/IPoolable.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/presentation/panels/BasePanel.h"
#include "template/presentation/tutorials/IHandTutorial.h"
#include "template/presentation/tutorials/RepeatType.h"

namespace templ {

// An on-screen hint: a hand with its shadow that shows a gesture at one of its candidate positions,
// optionally with a text box. Appearing fades it in over 0.15 s and starts the kind's animation;
// disappearing stops the animation, fades out over 0.15 s and destroys the hint. Every hand-animation
// sequence is tagged with handContainer, so one kill stops it.
class BaseHandTutorial : public BasePanel, public IHandTutorial, public engine::IPoolable {
public:
    static constexpr float FadeDuration = 0.15f;
    static constexpr float TextBoxGrowth = 1.35f;
    static constexpr float ShadowAlpha = 0.25f;
    static constexpr float PressedScale = 0.8f;
    static constexpr float PressTime = 0.25f;
    static inline const glm::vec2 ShadowRest{-10.0f, -10.0f};
    static inline const glm::vec2 ShadowPressed{-5.0f, -5.0f};

    // Scene data.
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<engine::RectTransform> handContainer;
    engine::Ref<engine::Image> textArea;
    engine::Ref<engine::Text> textMesh;

    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float Scale() const { return scale; }
    void SetScale(float value) { scale = value; }
    float Rotation() const { return rotation; }
    void SetRotation(float value) { rotation = value; }
    float DelayBetweenLoops() const { return delayBetweenLoops; }
    void SetDelayBetweenLoops(float value) { delayBetweenLoops = value; }
    templ::RepeatType RepeatType() const { return repeatType; }
    void SetRepeatType(templ::RepeatType value) { repeatType = value; }
    const std::string& Text() const { return text; }
    void SetText(const std::string& value) { text = value; }
    glm::vec2 TextOffset() const { return textOffset; }
    void SetTextOffset(const glm::vec2& value) { textOffset = value; }
    engine::Ease Ease() const { return ease; }
    void SetEase(engine::Ease value) { ease = value; }
    const std::vector<glm::vec2>& AppearPositions() const { return appearPositions; }
    void SetAppearPositions(const std::vector<glm::vec2>& value) { appearPositions = value; }
    bool AppearInOrder() const { return appearInOrder; }
    void SetAppearInOrder(bool value) { appearInOrder = value; }
    // Picks a candidate: the next in turn (the index moves on before it is read) or a random one; (0, 0)
    // without candidates.
    glm::vec2 AppearPosition();
    // Makes the given position the only candidate.
    void SetAppearPosition(const glm::vec2& value) { appearPositions = {value}; }

    virtual void SetDefaults();
    // The kind's animation; isFirst is true at the end of the fade-in.
    virtual void PlayHandAnimation(bool isFirst = true) = 0;
    // Shows the text in the box (hidden for a blank text) and lays the box out a frame later.
    virtual void SetText(const std::string& targetText, bool withAnimation);
    virtual engine::Routine CRUpdateText(std::string targetText, bool withAnimation = false);

    // For an object pool: stop the animation and put the defaults back.
    void OnSpawn() override;
    void OnDespawn() override;

    void OnDestroy() override;

protected:
    void Initialize() override;
    void PreAppear() override;
    void PreDisappear() override;

    // The tag of the hand-animation sequences.
    engine::TweenId AnimationId() const { return engine::TweenId(handContainer.Get()); }
    void KillAnimation();
    // The shadow image's rectangle, or null.
    engine::RectTransform* ShadowRect() const;
    engine::RectTransform* HandRect() const;
    static bool IsBlank(const std::string& value);

    // The defaults every hand kind sets after the base ones: ping-pong, scale 1, no turn, in-out sine.
    void SetKindDefaults(float kindDuration, float kindDelayBetweenLoops, const glm::vec2& kindTextOffset);

    // Steps the hand kinds share. A new sequence tagged with handContainer and tied to the hint's life.
    engine::Sequence NewAnimation();
    // Hand alpha 1 and shadow alpha 0.25 at once.
    void ShowHandAtOnce();
    // Hand and shadow fade to those alphas (or to 0) over 0.15 s, as one appended step.
    void AppendHandFade(engine::Sequence& sequence, bool in);
    // The shadow's place under the hand: (-10, -10) at rest, (-5, -5) pressed.
    engine::Tween ShadowTo(const glm::vec2& offset, float seconds);
    // The hint's own anchored position to `to`.
    engine::Tween MoveHintTo(const glm::vec2& to, float seconds);
    // The start of a tap-like loop: container scale, a new sequence, the hop to a random candidate on
    // every loop but the first, and the hand shown (ping-pong) or faded in (restart).
    engine::Sequence BeginLoop(bool isFirst);
    // Its end: the fade-out (restart) and the next loop once the sequence completes.
    void EndLoop(engine::Sequence& sequence);
    // A random candidate, or (0, 0) without any.
    glm::vec2 RandomCandidate() const;

    float duration = 1.0f;
    float scale = 1.0f;
    float rotation = 0.0f;
    float delayBetweenLoops = 0.5f;
    templ::RepeatType repeatType = templ::RepeatType::PingPong;
    std::string text;
    glm::vec2 textOffset{0.0f, -150.0f};
    engine::Ease ease = engine::Ease::InOutSine;
    std::vector<glm::vec2> appearPositions{{0.0f, 0.0f}};
    bool appearInOrder = true;
    int currentPositionIndex = 0;

private:
    int CurrentPositionIndex();
    void UpdateImage();
    void Reset();
    void FadeCanvasGroup(float to, std::function<void()> onComplete);
};

} // namespace templ
