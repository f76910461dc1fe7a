/*
 * Moves, resets, names and walks scene transforms. The position setters read the world position,
 * replace the wanted parts and write it back whole. GetChildren supplies the list that
 * CenterOnChildren and SetLayer loop over, and the camera test hands t's position to
 * Vector3Extensions, so it judges a single point and not the object's extent.
 */
#include "template/foundation/extensions/TransformExtensions.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "template/foundation/extensions/Vector3Extensions.h"

namespace templ {

void TransformExtensions::SetX(engine::Transform& t, float x) {
    glm::vec3 p = t.Position();
    p.x = x;
    t.SetPosition(p);
}

void TransformExtensions::SetY(engine::Transform& t, float y) {
    glm::vec3 p = t.Position();
    p.y = y;
    t.SetPosition(p);
}

void TransformExtensions::SetZ(engine::Transform& t, float z) {
    glm::vec3 p = t.Position();
    p.z = z;
    t.SetPosition(p);
}

void TransformExtensions::SetXY(engine::Transform& t, float x, float y) {
    t.SetPosition(glm::vec3(x, y, t.Position().z));
}

void TransformExtensions::SetXZ(engine::Transform& t, float x, float z) {
    t.SetPosition(glm::vec3(x, t.Position().y, z));
}

void TransformExtensions::AddToPosition(engine::Transform& t, const glm::vec3& vector) {
    t.SetPosition(t.Position() + vector);
}

void TransformExtensions::ResetLocalTransformation(engine::Transform& t, bool includeScale) {
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    if (includeScale) t.SetLocalScale(glm::vec3(1.0f));
}

void TransformExtensions::ResetTransformation(engine::Transform& t) {
    // Only the position is reset in world space. With local rotation and scale reset, t still
    // takes on the rotation and scale of its parent.
    t.SetPosition(glm::vec3(0.0f));
    t.SetLocalRotation(engine::Quaternions::Identity);
    t.SetLocalScale(glm::vec3(1.0f));
}

void TransformExtensions::CenterOnChildren(engine::Transform& t) {
    // The list is taken before the loop because detaching the children changes what t itself would
    // report.
    std::vector<engine::Transform*> children = GetChildren(t);
    // Without children the mean below would divide by zero.
    if (children.empty()) return;
    glm::vec3 sum(0.0f);
    for (engine::Transform* child : children) {
        sum += child->Position();
        // The children are detached so that moving t does not carry them along. Their positions
        // are summed on the way: children at x = 2 and x = 6 put t at x = 4.
        child->SetParent(nullptr, true);
    }
    t.SetPosition(sum / static_cast<float>(children.size()));
    for (engine::Transform* child : children)
        child->SetParent(&t, true);
}

std::string TransformExtensions::GetLongName(const engine::Transform* t) {
    if (!t) return "";
    // The recursion climbs to the root, where the null parent gives the empty text that ends it.
    // Names are then joined on the way back, so Child under Root becomes "" + "/Root" + "/Child".
    return GetLongName(t->Parent()) + "/" + t->GetGameObject().Name();
}

// Lists direct children only, in index order. The pointers refer to the scene's own transforms,
// and the list does not follow later changes to the hierarchy.
std::vector<engine::Transform*> TransformExtensions::GetChildren(const engine::Transform& t) {
    std::vector<engine::Transform*> out;
    out.reserve(static_cast<size_t>(t.ChildCount()));
    for (int i = 0; i < t.ChildCount(); ++i)
        out.push_back(&t.GetChild(i));
    return out;
}

void TransformExtensions::SetLayer(engine::Transform& t, int layer) {
    t.GetGameObject().SetLayer(layer);
    // Each child repeats the whole step for its own children, so the recursion goes as deep as the
    // hierarchy.
    for (engine::Transform* child : GetChildren(t))
        SetLayer(*child, layer);
}

bool TransformExtensions::IsVisibleToCamera(const engine::Transform* t, const engine::Camera* camera) {
    // The null tests must precede the IsAlive calls, which go through the pointers. The point test
    // called below checks the camera only for null, so whether it is alive has to be settled here.
    if (!t || !t->IsAlive() || !camera || !camera->IsAlive()) return false;
    return Vector3Extensions::IsVisibleToCamera(t->Position(), camera);
}

glm::vec3 TransformExtensions::GetRootCanvasPosition(const engine::Transform& t) {
    const engine::Canvas* canvas = t.GetComponentInParent<engine::Canvas>();
    if (!canvas) return glm::vec3(0.0f);
    // The nearest canvas may be nested in another. Going to the root puts elements from different
    // nested canvases into one common space.
    const engine::Canvas& root = canvas->RootCanvas();
    return root.GetTransform().InverseTransformPoint(t.Position());
}

} // namespace templ
