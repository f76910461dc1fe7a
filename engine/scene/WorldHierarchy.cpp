// The hierarchy part of World: parents, children, sibling order, moving roots between scenes and walking
// the tree.
#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Covers the object and everything under it. The walk needs just Children(); the write to each
// object is left to assign, which Adopt supplies.
void SetSceneRecursive(GameObject& object, Scene* scene, void (*assign)(GameObject&, Scene*)) {
    assign(object, scene);
    for (auto& child : object.Children())
        SetSceneRecursive(*child, scene, assign);
}
} // namespace

namespace {
// Takes the object out of its owner's list (a parent's children or a scene's roots).
template <class List>
std::unique_ptr<GameObject> TakeOut(List& owner, GameObject& object) {
    for (auto it = owner.begin(); it != owner.end(); ++it) {
        if (it->get() == &object) {
            // Ownership moves out before the erase, so the erase drops an empty pointer and the
            // object lives on.
            auto out = std::move(*it);
            owner.erase(it);
            return out;
        }
    }
    return nullptr;
}

// A negative or too large index puts it last.
template <class List>
void PutIn(List& owner, std::unique_ptr<GameObject> object, int index) {
    // The index counts positions after the object was taken out. Moving A to 2 in A, B, C leaves
    // B, C; 2 is not below the size 2, so the result is B, C, A. Index 1 gives B, A, C.
    if (index < 0 || index >= static_cast<int>(owner.size()))
        owner.push_back(std::move(object));
    else
        owner.insert(owner.begin() + index, std::move(object));
}
} // namespace

// Leaves object.parent and object.scene as they were, though neither list holds the object any
// more; Adopt has to follow to make them true again.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    if (object.parent) return TakeOut(object.parent->children, object);
    return TakeOut(object.scene->roots, object);
}

void World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene, int index) {
    GameObject& ref = *object;
    ref.parent = parent;
    ref.transform->hasParent = parent != nullptr;
    SetSceneRecursive(ref, scene, [](GameObject& go, Scene* s) { go.scene = s; });
    if (parent)
        PutIn(parent->children, std::move(object), index);
    else
        PutIn(scene->roots, std::move(object), index);
}

void World::MarkPending(GameObject& object) {
    object.destroyPending = true;
    for (auto& c : object.components)
        c->destroyPending = true;
    for (auto& child : object.children)
        MarkPending(*child);
}

void World::ClearInheritedMark(GameObject& object) {
    // A subtree with its own Destroy request goes whole, so the walk stops here and everything
    // below keeps its mark.
    if (QueuedForDestruction(object)) return;
    object.destroyPending = false;
    for (auto& c : object.components)
        if (!QueuedForDestruction(*c)) c->destroyPending = false;
    for (auto& child : object.children)
        ClearInheritedMark(*child);
}

void World::Reparent(GameObject& object, GameObject* newParent) {
    // Keeps the sibling order when nothing changes; going on would put the object last.
    if (newParent == object.parent) return;
    // Walks from the new parent up to its root. Meeting the object on the way means the link would
    // close a loop and cut the subtree off from its scene.
    for (GameObject* p = newParent; p; p = p->parent) {
        if (p == &object) {
            Log::Error("Cannot make an object a child of itself or of its own child: " + object.Name(),
                       &object);
            return;
        }
    }
    Scene* scene = newParent ? newParent->scene : object.scene;
    auto owned = Detach(object);
    Adopt(std::move(owned), newParent, scene);
    // The mark of a doomed parent goes with the tree it covers: a child taken out of it lives on, a child
    // put under it goes with it.
    if (newParent && newParent->destroyPending)
        MarkPending(object);
    else if (object.destroyPending)
        ClearInheritedMark(object);
    object.transform->MarkDirty();
    // Runs last, with links and marks settled. A root has no parent to hold it inactive, so it
    // gets true.
    UpdateHierarchyActive(object, newParent ? newParent->activeInHierarchy : true);
}

void World::SetSiblingIndex(GameObject& object, int index) {
    GameObject* parent = object.parent;
    Scene* scene = object.scene;
    auto owned = Detach(object);
    if (!owned) return;
    Adopt(std::move(owned), parent, scene, index);
}

void World::MoveToScene(GameObject& object, Scene& scene) {
    if (object.parent) {
        Log::Error("Only root objects can be moved to another scene: " + object.Name(), &object);
        return;
    }
    if (object.scene == &scene) return;
    auto owned = Detach(object);
    Adopt(std::move(owned), nullptr, &scene);
}

void World::ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& go) {
        // True here means carry on: the inactive object and its subtree are skipped and the walk
        // goes to the next sibling.
        if (!includeInactive && !go.activeInHierarchy) return true;
        if (!fn(go)) return false;
        // The size is read again each time, so a child that fn appends is visited too.
        for (size_t i = 0; i < go.children.size(); ++i)
            if (!walk(*go.children[i])) return false;
        return true;
    };
    std::vector<Scene*> order;
    for (auto& s : scenes)
        order.push_back(s.get());
    order.push_back(persistent.get());
    for (Scene* s : order)
        for (size_t i = 0; i < s->roots.size(); ++i)
            if (!walk(*s->roots[i])) return;
}

} // namespace engine
