#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
} // namespace engine

namespace templ {

// Splits one currency change into pooled flying pieces that pop up at a start point one after another,
// curve away and home in on a target, reporting their shares through OnZuvoReach as they arrive. Sits on
// the counter's object; the pieces live under the root canvas, in whose local space every position here is.
class ZuvoFlowHandler : public engine::Behaviour {
public:
    // Raised once per arriving piece with its value.
    engine::Event<double> OnZuvoReach;
    // The spawn delays of one change are spread over this many seconds.
    float time = 0.5f;
    float distortionFadeTime = 0.5f;
    // Root-canvas units a second at 60 frames a second.
    float speed = 2000.0f;
    float distortionMagnitude = 0.5f;
    engine::Ref<engine::RectTransform> rootRect;
    engine::Prefab zuvoFlowPiece;
    engine::Ref<engine::Camera> referenceCamera;

    void Awake() override;

    void SetZuvoPiece(const engine::Prefab& piece) { zuvoFlowPiece = piece; }

    // Automatic count: one piece per zuvoPerPoint of the value, at least one and at most maxZuvo.
    void SpawnZuvoFlow(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo, engine::Transform& pos,
                       engine::Transform& target, std::function<void()> onComplete = {});
    void SpawnZuvoFlow(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo, glm::vec2 pos,
                       engine::Transform& target, std::function<void()> onComplete = {});
    // Exactly zuvoAmount pieces.
    void SpawnZuvoFlow(double totalValue, std::uint32_t zuvoAmount, engine::Transform& pos,
                       engine::Transform& target, std::function<void()> onComplete = {});
    void SpawnZuvoFlow(double totalValue, std::uint32_t zuvoAmount, glm::vec2 pos, engine::Transform& target,
                       std::function<void()> onComplete = {});

    // max(totalValue / zuvoPerPoint, 1.1) capped at maxZuvo, truncated.
    static std::uint32_t VariableZuvoAmount(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo);
    // A transform's place on the screen, in the root canvas's local space.
    glm::vec2 TransformToScreenPosition(const engine::Transform& tr) const;

private:
    void SpawnZuvoFlowDistorted(double totalValue, double zuvoPerPoint, std::uint32_t maxZuvo, glm::vec2 pos,
                                glm::vec2 target, std::function<void()> onComplete);
    void SpawnZuvoFlowDistorted(double totalValue, std::uint32_t amount, glm::vec2 pos, glm::vec2 target,
                                std::function<void()> onComplete);
    glm::vec2 RateToPosition(glm::vec2 rate) const;
    engine::RectTransform* GetRectTransform();

    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace templ
