#pragma once

#include <string>

namespace engine {

class GameObject;
class RectTransform;
class Transform;

// The UI half of GameObject: objects whose transform is a RectTransform. It lives with the UI so that the
// scene code needs nothing of it.
class GameObjectUi {
public:
    // Made with a RectTransform as its transform: the way to make UI objects.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Turns a plain transform into a RectTransform with the same local pose (children keep their
    // places), as a UI template's builder does first; the rect transform itself when it is one already.
    // Handles to the plain transform read null afterwards.
    static RectTransform& EnsureRectTransform(GameObject& object);
};

} // namespace engine
