#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Base of everything drawn: the material slots and the world bounds.
//
// Materials. Each slot holds a material. The shared ones are assets used by many renderers; GetMaterial
// (and GetMaterials) give this renderer its own instance of a slot: on first use the slot's material is
// copied (named "<name> (Instance)") and the copy replaces it in the slot, so changes through it touch this
// renderer only. Later calls return the same instance, and SharedMaterial reads it too. Materials given
// with SetMaterial(s) count as the renderer's own already: they are kept as given, not copied. Instances
// live as long as the renderer. A slot whose material has been destroyed reads null.
//
// Bounds are the world-space box around the local bounds of what is drawn (LocalBounds), carried through
// the transform; without anything to draw, an empty box at the object's position.
class Renderer : public Behaviour {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    // The first slot's material; null without slots.
    Material* SharedMaterial() const;
    void SetSharedMaterial(Material* material);
    std::vector<Material*> SharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    int MaterialCount() const { return static_cast<int>(slots.size()); }

    // This renderer's own material of slot 0 (or `index`), made on first use; null without that slot.
    Material* GetMaterial();
    Material* GetMaterial(int index);
    std::vector<Material*> GetMaterials();
    void SetMaterial(Material* material);
    void SetMaterials(const std::vector<Material*>& materials);
    // True when the slot holds this renderer's own material (an instance or one given with SetMaterial).
    bool HasOwnMaterial(int index) const;

    Bounds GetBounds() const;
    // The box around what is drawn, in the object's own space.
    virtual Bounds LocalBounds() const { return Bounds(); }
    virtual bool HasGeometry() const { return false; }

    ShadowCastingMode ShadowCasting() const { return shadowCasting; }
    void SetShadowCasting(ShadowCastingMode value) { shadowCasting = value; }
    bool ReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool value) { receiveShadows = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string value) { sortingLayerName = std::move(value); }

private:
    struct Slot {
        Ref<Material> material;
        bool own = false;
    };
    std::vector<Slot> slots;
    std::vector<std::unique_ptr<Material>> instances;
    ShadowCastingMode shadowCasting = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
};

} // namespace engine
