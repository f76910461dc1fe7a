/*
 * Each Update sends one stamp at the transform's position to the painter, looked up anew every
 * time, and does nothing when there is none.
 */
#include "engine/paint/PaintHitter.h"

#include "engine/paint/DecalPainter.h"
#include "engine/scene/GameObject.h"

namespace engine {

DecalPainter* PaintHitter::Painter() const {
    if (DecalPainter* set = painter.Get()) return set;
    return GetComponent<DecalPainter>();
}

void PaintHitter::Update() {
    if (DecalPainter* p = Painter())
        p->HandleHitPoint(false, 0, pressure, 0, GetTransform().Position(), GetTransform().Rotation());
}

} // namespace engine
