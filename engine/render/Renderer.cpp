/*
 * Keeps a renderer's material slots and turns its local box into a world box. Each slot pairs a
 * material reference with an `own` flag: the shared setters clear it, the own setters set it, and
 * GetMaterial reads it to decide whether to copy. The copies belong to `instances` and slots
 * merely point at them, so replacing a slot's material leaves its old copy alive until the
 * renderer goes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/scene/Transform.h"

namespace engine {

// A copied renderer shares the original's shared materials and gets copies of its instances.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other), shadowCasting(other.shadowCasting), receiveShadows(other.receiveShadows),
      sortingOrder(other.sortingOrder), sortingLayerName(other.sortingLayerName) {
    // Goes by slots, not by instances: a copy that no slot points at any more is not duplicated.
    for (auto& s : other.slots) {
        Material* m = s.material.Get();
        bool instance = m && std::any_of(other.instances.begin(), other.instances.end(),
                                         [m](const std::unique_ptr<Material>& i) { return i.get() == m; });
        if (instance) {
            instances.push_back(std::make_unique<Material>(*m));
            slots.push_back(Slot{instances.back().get(), true});
        } else {
            // Shared materials, materials given as own and empty slots keep the same reference and
            // flag.
            slots.push_back(s);
        }
    }
}

Renderer::~Renderer() = default;

Material* Renderer::SharedMaterial() const {
    return slots.empty() ? nullptr : slots.front().material.Get();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (slots.empty()) slots.emplace_back();
    slots.front() = Slot{material, false};
}

std::vector<Material*> Renderer::SharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(slots.size());
    for (auto& s : slots)
        out.push_back(s.material.Get());
    return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    slots.clear();
    for (Material* m : materials)
        slots.push_back(Slot{m, false});
}

Material* Renderer::GetMaterial() {
    return GetMaterial(0);
}

Material* Renderer::GetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    Slot& slot = slots[static_cast<size_t>(index)];
    Material* current = slot.material.Get();
    if (!current || slot.own) return current;
    auto copy = std::make_unique<Material>(*current);
    copy->SetName(current->Name() + " (Instance)");
    // The slot is pointed at the copy before the move below, after which copy.get() would be null.
    slot = Slot{copy.get(), true};
    instances.push_back(std::move(copy));
    return instances.back().get();
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    out.reserve(slots.size());
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        out.push_back(GetMaterial(i));
    return out;
}

void Renderer::SetMaterial(Material* material) {
    if (slots.empty()) slots.emplace_back();
    slots.front() = Slot{material, true};
}

void Renderer::SetMaterials(const std::vector<Material*>& materials) {
    slots.clear();
    for (Material* m : materials)
        slots.push_back(Slot{m, true});
}

bool Renderer::HasOwnMaterial(int index) const {
    if (index < 0 || index >= static_cast<int>(slots.size())) return false;
    return slots[static_cast<size_t>(index)].own && slots[static_cast<size_t>(index)].material;
}

Bounds Renderer::GetBounds() const {
    const Transform& t = GetTransform();
    if (!HasGeometry()) return Bounds(t.Position(), glm::vec3(0.0f));
    Bounds local = LocalBounds();
    const glm::mat4& m = t.LocalToWorldMatrix();
    const glm::vec3 lo = local.Min(), hi = local.Max();
    auto worldCorner = [&](int i) {
        // Bits 0, 1 and 2 of i choose the maximum on x, y and z: i = 5 (binary 101) is (hi.x,
        // lo.y, hi.z).
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        return glm::vec3(m * glm::vec4(corner, 1.0f));
    };
    // Starts as a zero-size box on a real corner, so the world origin is not drawn in. All eight
    // corners count, since a rotation can put any of them outermost.
    Bounds out(worldCorner(0), glm::vec3(0.0f));
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(worldCorner(i));
    return out;
}

} // namespace engine
