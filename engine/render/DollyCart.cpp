/*
 * Places its object on a Path; the setters for path, position and units, enabling, and movement in
 * Update all go through Place.
 */
#include "engine/render/DollyCart.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void DollyCart::SetPath(Path* value) {
    path = value;
    Place();
}

void DollyCart::SetPosition(float value) {
    position = value;
    Place();
}

void DollyCart::SetPositionUnits(Path::PositionUnits value) {
    // The position number is not converted: 0.5 set as Normalized becomes a distance of 0.5 after
    // switching to Distance.
    units = value;
    Place();
}

void DollyCart::Place() {
    Path* p = path.Get();
    if (!p) return;
    Transform& t = GetTransform();
    if (orientToPath)
        t.SetPositionAndRotation(p->EvaluatePosition(position, units),
                                 p->EvaluateOrientation(position, units));
    else
        t.SetPosition(p->EvaluatePosition(position, units));
}

void DollyCart::OnEnable() {
    Place();
}

void DollyCart::Update() {
    if (speed == 0.0f) return;
    position += speed * Time::DeltaTime();
    Place();
}

} // namespace engine
