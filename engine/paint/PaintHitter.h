#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class DecalPainter;

// Paints around its transform every frame while enabled, with its decal painter (the one on its object
// unless set).
class PaintHitter : public Behaviour {
public:
    DecalPainter* Painter() const;
    void SetPainter(DecalPainter* value) { painter = value; }
    float Pressure() const { return pressure; }
    void SetPressure(float value) { pressure = value; }

    void Update() override;

private:
    Ref<DecalPainter> painter;
    float pressure = 1.0f;
};

} // namespace engine
