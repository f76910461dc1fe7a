/*
 * Interpolates camera poses and lenses, which lets a brain mix two virtual cameras into one
 * output.
 */
#include "engine/render/CameraState.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternions.h"
#include "engine/core/Vectors.h"

namespace engine {

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    LensSettings out;
    out.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, t);
    out.orthographicSize = Mathf::Lerp(a.orthographicSize, b.orthographicSize, t);
    out.nearClipPlane = Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t);
    out.farClipPlane = Mathf::Lerp(a.farClipPlane, b.farClipPlane, t);
    // Roll is mixed as a plain number, not as an angle that wraps: 350 to 10 passes through 180 at
    // the halfway point.
    out.dutch = Mathf::Lerp(a.dutch, b.dutch, t);
    return out;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    // Clamped here for the lens as well, since LensSettings::Lerp does not clamp t itself.
    t = Mathf::Clamp01(t);
    CameraState out;
    out.rawPosition = Vectors::Lerp(a.rawPosition, b.rawPosition, t);
    out.rawRotation = Quaternions::Slerp(a.rawRotation, b.rawRotation, t);
    out.position = Vectors::Lerp(a.position, b.position, t);
    out.rotation = Quaternions::Slerp(a.rotation, b.rotation, t);
    out.lens = LensSettings::Lerp(a.lens, b.lens, t);
    return out;
}

} // namespace engine
