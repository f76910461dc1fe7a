#pragma once

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/pool/IPoolable.h"
#include "template/presentation/panels/BasePanel.h"
#include "template/presentation/panels/IFeedback.h"

namespace engine {
class RectTransform;
}

namespace templ {

// A short-lived pop-in: it springs up at its appear position, wobbles, then flies up and fades out (or
// turns back and shrinks away), disappears and destroys itself. Its content's tweens are all tagged with
// the content, so a new appearance or the pop-in's end stops them.
class BaseFeedback : public BasePanel, public IFeedback, public engine::IPoolable {
public:
    // Scene data: the animated content inside the pop-in.
    engine::Ref<engine::RectTransform> content;

    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float Scale() const { return scale; }
    void SetScale(float value) { scale = value; }
    float RotationAngle() const { return rotationAngle; }
    void SetRotationAngle(float value) { rotationAngle = value; }
    int RotationRepeat() const { return rotationRepeat; }
    void SetRotationRepeat(int value) { rotationRepeat = value; }
    glm::vec2 AppearPosition() const { return appearPosition; }
    void SetAppearPosition(const glm::vec2& value) { appearPosition = value; }
    glm::vec2 DisappearPosition() const { return disappearPosition; }
    void SetDisappearPosition(const glm::vec2& value) { disappearPosition = value; }
    bool HasFadeOnDisappear() const { return hasFadeOnDisappear; }
    void SetHasFadeOnDisappear(bool value) { hasFadeOnDisappear = value; }

    // For an object pool: both stop the content's tweens and put the defaults back.
    void OnSpawn() final;
    void OnDespawn() final;

    void OnDestroy() override;

protected:
    void Initialize() override;
    void PreAppear() override;
    void PostDisappear() override;
    virtual void SetDefaults();

    void StopContentTweens();

private:
    float duration = 0.25f;
    float scale = 1.0f;
    float rotationAngle = 30.0f;
    int rotationRepeat = 5;
    glm::vec2 appearPosition{0.0f, 0.0f};
    glm::vec2 disappearPosition{0.0f, 50.0f};
    bool hasFadeOnDisappear = true;
};

} // namespace templ
