#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

// A light as recorded state: it lights the scene while enabled, with its transform's position and forward.
class Light : public Behaviour {
public:
    LightType Type() const { return type; }
    void SetType(LightType value) { type = value; }
    // 0 or more; 1 is the normal brightness.
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value < 0.0f ? 0.0f : value; }
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    // Reach of point and spot lights, in units.
    float Range() const { return range; }
    void SetRange(float value) { range = value < 0.0f ? 0.0f : value; }
    // Full cone angle of a spot light, in degrees.
    float SpotAngle() const { return spotAngle; }
    void SetSpotAngle(float value) { spotAngle = value; }
    LightShadows Shadows() const { return shadows; }
    void SetShadows(LightShadows value) { shadows = value; }
    float ShadowStrength() const { return shadowStrength; }
    void SetShadowStrength(float value) { shadowStrength = value; }
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int value) { cullingMask = value; }

private:
    LightType type = LightType::Point;
    float intensity = 1.0f;
    Color color = Color::White;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;
};

} // namespace engine
