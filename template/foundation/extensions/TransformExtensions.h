#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Quaternions.h"
#include "engine/core/Vectors.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
}

namespace templ {

// A position with a rotation.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation = engine::Quaternions::Identity;
    bool operator==(const Pose&) const = default;
};

class TransformExtensions {
public:
    // World position with components replaced.
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);
    static void SetXY(engine::Transform& t, float x, float y);
    static void SetXY(engine::Transform& t, const glm::vec2& xy) { SetXY(t, xy.x, xy.y); }
    // The 2-vector form takes z from its second component.
    static void SetXZ(engine::Transform& t, float x, float z);
    static void SetXZ(engine::Transform& t, const glm::vec2& xz) { SetXZ(t, xz.x, xz.y); }
    static void AddToPosition(engine::Transform& t, const glm::vec3& vector);

    static Pose GetPose(const engine::Transform& t) { return Pose{t.Position(), t.Rotation()}; }
    static Pose LocalPose(const engine::Transform& t) { return Pose{t.LocalPosition(), t.LocalRotation()}; }

    // Local position and angles to zero, and local scale to one when includeScale.
    static void ResetLocalTransformation(engine::Transform& t, bool includeScale = true);
    // World position to zero, local rotation to identity, local scale to one.
    static void ResetTransformation(engine::Transform& t);
    // Moves t to the mean world position of its direct children, which keep their world positions.
    static void CenterOnChildren(engine::Transform& t);
    // "/Root/Child"; empty for no transform.
    static std::string GetLongName(const engine::Transform* t);
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& t);
    // The layer on t's object and every descendant's.
    static void SetLayer(engine::Transform& t, int layer);
    static bool IsVisibleToCamera(const engine::Transform* t, const engine::Camera* camera);
    // t's world position in the local space of the root canvas above the nearest canvas on t or its parents;
    // zero without a canvas.
    static glm::vec3 GetRootCanvasPosition(const engine::Transform& t);

    // Every active T in the loaded scenes within proximity of t (distance <= proximity), in search order.
    template <class T>
    static std::vector<T*> GetObjectsWithinProximity(const engine::Transform& t, float proximity) {
        std::vector<T*> out;
        const glm::vec3 from = t.Position();
        for (T* found : engine::FindObjectsOfType<T>())
            if (engine::Vectors::Distance(found->GetTransform().Position(), from) <= proximity)
                out.push_back(found);
        return out;
    }
};

} // namespace templ
