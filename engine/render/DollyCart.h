#pragma once

#include "engine/core/Object.h"
#include "engine/render/Path.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Rides a Path: its object is placed at Position() along the path in PositionUnits() (Distance unless
// set; scenes that read 0..1 use Normalized). Setting the position or the path places it at once; a
// non-zero speed (units per second, scaled time) moves it on in Update. The position value itself is
// kept as set (it may pass the end); only the placement is clamped or wrapped by the path.
class DollyCart : public Behaviour {
public:
    Path* GetPath() const { return path.Get(); }
    void SetPath(Path* value);
    float Position() const { return position; }
    void SetPosition(float value);
    Path::PositionUnits PositionUnits() const { return units; }
    void SetPositionUnits(Path::PositionUnits value);
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    // Turn the object along the path's direction (on by default).
    bool OrientToPath() const { return orientToPath; }
    void SetOrientToPath(bool value) { orientToPath = value; }

    // Moves the object to the current position (nothing without a path).
    void Place();

    void OnEnable() override;
    void Update() override;

private:
    Ref<Path> path;
    float position = 0.0f;
    Path::PositionUnits units = Path::PositionUnits::Distance;
    float speed = 0.0f;
    bool orientToPath = true;
};

} // namespace engine
