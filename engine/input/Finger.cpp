/*
 * Turns a finger's screen positions into world rays and points, using the given camera or else the
 * main one.
 */
#include "engine/input/Finger.h"

#include "engine/render/Camera.h"

namespace engine {

namespace {
const Camera* Pick(const Camera* camera) {
    return camera ? camera : Camera::Main();
}
} // namespace

Ray Finger::GetRay(const Camera* camera) const {
    const Camera* cam = Pick(camera);
    return cam ? cam->ScreenPointToRay(screenPosition) : Ray();
}

Ray Finger::GetStartRay(const Camera* camera) const {
    const Camera* cam = Pick(camera);
    return cam ? cam->ScreenPointToRay(startScreenPosition) : Ray();
}

glm::vec3 Finger::GetWorldPosition(float distance, const Camera* camera) const {
    const Camera* cam = Pick(camera);
    // Without a camera the result is the world origin, which callers cannot tell from a real point
    // there.
    if (!cam) return glm::vec3(0.0f);
    return cam->ScreenToWorldPoint(glm::vec3(screenPosition, distance));
}

} // namespace engine
