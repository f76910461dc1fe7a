/*
 * Holds the layer and tag name tables and the parts of game objects and components that need the
 * World. Creation, attaching, activation and destruction are forwarded to the current World, and
 * the searches by tag or name walk its objects with a callback. Replacing a transform and tearing
 * an object down are done here, and both mark the old objects dead before freeing them. The layer
 * and tag tables belong to the process, so they are shared by whatever worlds exist.
 */
#include "engine/scene/GameObject.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::map<int, std::string>& LayerTable() {
    // The built-in layers only; a game defines its own at start.
    static std::map<int, std::string> table{
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    return table;
}
} // namespace

int Layers::NameToLayer(const std::string& name) {
    // The map is ordered by number, so when two layers share a name the lowest number is the
    // answer.
    for (auto& [layer, n] : LayerTable())
        if (n == name) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    auto it = LayerTable().find(layer);
    return it == LayerTable().end() ? std::string() : it->second;
}

void Layers::Define(int layer, const std::string& name) {
    // Numbers outside 0 to 31 are ignored, which keeps the shift in Mask within the bits of an
    // int. Defining a number again replaces its name, built-in ones included.
    if (layer >= 0 && layer < 32) LayerTable()[layer] = name;
}

int Layers::Mask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (auto& n : names) {
        int layer = NameToLayer(n);
        // Unknown names answer -1 and add no bit. With the built-in table, "Water" and "UI" give 1
        // << 4 | 1 << 5 = 16 + 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

GameObject::GameObject(std::string name) : NamedObject(std::move(name)) {}

namespace {
// Names by index; an index is handed out only after its name is in place, and a name never moves.
constexpr size_t kMaxTags = size_t{1} << 16;
const std::string* tagNames[kMaxTags];

const std::string& Untagged() {
    static const auto* untagged = new std::string("Untagged"); // never destroyed, as the names
    return *untagged;
}
} // namespace

// Turns a tag name into a small index, the same one for each request of the same name. Lookup and
// insertion share one lock, so two threads asking for a new name cannot give it two indices.
uint16_t GameObject::InternTag(std::string value) {
    // Never destroyed: objects may read their tag during static destruction.
    static auto* indices = new std::unordered_map<std::string, uint16_t>();
    static std::mutex mutex;
    if (value == Untagged()) return 0;
    std::lock_guard lock(mutex);
    if (auto it = indices->find(value); it != indices->end()) return it->second;
    // "Untagged" is answered earlier and never stored, so the first name gets 1 and 0 stays
    // reserved. With two names stored, the third gets 3. The last index allowed is 65535, the
    // largest a uint16_t holds.
    const size_t index = indices->size() + 1;
    if (index >= kMaxTags) {
        Log::Error("Too many tags; '" + value + "' reads as Untagged");
        return 0;
    }
    auto [it, added] = indices->emplace(std::move(value), static_cast<uint16_t>(index));
    // Keys of an unordered_map stay where they are when it rehashes, so this pointer remains good.
    // It is written before the index is returned, because TagName reads the array without the
    // lock.
    tagNames[index] = &it->first;
    return it->second;
}

const std::string& GameObject::TagName(uint16_t index) {
    return index == 0 ? Untagged() : *tagNames[index];
}

GameObject::~GameObject() {
    // Children and components go with their owner; mark them dead before their memory is released so
    // that handles never see a half-destroyed object.
    for (auto& child : children)
        child->MarkDead();
    for (auto& c : components)
        c->MarkDead();
    // Children go before this object's own components, so they are destroyed while their parent's
    // transform still exists.
    children.clear();
    // Components are released from the back, so the transform, which sits first, goes last and the
    // others can still reach it while they are destroyed.
    while (!components.empty())
        components.pop_back();
}

// Takes ownership of the new transform and wires it up by hand instead of going through Attach,
// since it must take over the front slot rather than be appended. The object must already have a
// transform, as the pose is read from it.
Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> made) {
    Transform& next = *made;
    next.gameObject = this;
    next.transform = &next;
    next.localPosition = transform->localPosition;
    next.localRotation = transform->localRotation;
    next.localScale = transform->localScale;
    next.hasParent = parent != nullptr;
    // The transform is always the first component.
    std::unique_ptr<Component> old = std::move(components.front());
    old->MarkDead();
    components.front() = std::move(made);
    transform = &next;
    // Every component keeps a shortcut to its object's transform.
    for (auto& c : components)
        c->transform = &next;
    // The old transform is freed only after the object's pointer and the shortcut in each
    // component lead to the new one, so nothing here still points at it.
    old.reset();
    World::Current().UpdateTransformEntries(*this);
    // The children's local poses are unchanged, but they now hang from a different transform
    // object.
    for (auto& child : children)
        child->transform->MarkDirty();
    return next;
}

GameObject& GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name), nullptr, nullptr);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent, nullptr);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    World::Current().Attach(*this, std::move(component), type);
}

void GameObject::SetActive(bool value) {
    World::Current().SetActive(*this, value);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::Current().ForEachObject(
        [&](GameObject& go) {
            if (go.Tag() == tag) {
                found = &go;
                // Returning false ends the walk, so the first match is kept; returning true moves
                // on to the next object.
                return false;
            }
            return true;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachObject(
        [&](GameObject& go) {
            if (go.Tag() == tag) out.push_back(&go);
            return true;
        },
        false);
    return out;
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    World::Current().ForEachObject(
        [&](GameObject& go) {
            if (go.Name() == name) {
                found = &go;
                return false;
            }
            return true;
        },
        false);
    return found;
}

// A component shares its object's name; only one not yet attached falls back to the base name.
const std::string& Component::Name() const {
    return gameObject ? gameObject->Name() : Object::Name();
}

void Component::SetName(std::string value) {
    // This renames the whole object, so its other components read the new name too. Without an
    // object the call does nothing.
    if (gameObject) gameObject->SetName(std::move(value));
}

// The component must be attached: unlike Name, there is no fallback here.
const std::string& Component::Tag() const {
    return gameObject->Tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject->CompareTag(tag);
}

void Destroy(Object& object, double seconds) {
    World::Current().Destroy(object, seconds);
}
void DestroyImmediate(Object& object) {
    World::Current().DestroyImmediate(object);
}

} // namespace engine
