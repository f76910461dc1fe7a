#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

// Ready-made drawable objects.
class Primitives {
public:
    // An object (named after the shape unless a name is given) with a MeshFilter holding its own primitive
    // mesh and a MeshRenderer using the shared default material.
    static GameObject& Create(PrimitiveType type, std::string name = "", Transform* parent = nullptr);
    // The white "Default-Material" shared by primitives, one per engine.
    static Material& DefaultMaterial();
};

} // namespace engine
