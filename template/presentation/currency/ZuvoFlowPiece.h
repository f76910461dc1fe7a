#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/pool/IPoolable.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Routine.h"
#include "template/presentation/currency/DistortedMovementSettings.h"
#include "template/presentation/currency/TwoStepMovementSettings.h"

namespace templ {

// One pooled piece of a flying reward: it pops up after its delay, flies to its target in root-canvas
// space, reports its share of the value there, shrinks away and goes back to the pool.
class ZuvoFlowPiece : public engine::Behaviour, public engine::IPoolable {
public:
    glm::vec2 moveTarget{0.0f, 0.0f};
    double zuvoValue = 0.0;
    DistortedMovementSettings distortedMovementSettings;
    TwoStepMovementSettings twoStepMovementSettings;
    // Called once, with zuvoValue, when the piece arrives.
    std::function<void(double)> OnZuvoReach;

    void Init(glm::vec2 target, double value, const DistortedMovementSettings& settings);
    void Init(glm::vec2 target, double value, const TwoStepMovementSettings& settings);

    void DistortedMovement();
    void TwoStepMovement();
    void OnSpreadComplete();
    void OnMoveComplete();

    void OnSpawn() override {}
    void OnDespawn() override;

    // A fresh distorted flight; the flow handler starts it itself.
    engine::Routine DistortedMovementRoutine();

private:
    engine::Routine DistortionFade();
    void Arrive();
    void FadeOut();
};

} // namespace templ
