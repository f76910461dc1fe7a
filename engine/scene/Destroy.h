#pragma once

namespace engine {

class Object;

// Marks the object (a game object with all its children, or a single component) for destruction at the
// end of the frame, or after the delay in scaled seconds. Until then it answers queries but gets no
// further Update; handles read null once it is gone.
void Destroy(Object& object, double seconds = 0.0);
// Destroys now: OnDisable, OnDestroy, then handles read null.
void DestroyImmediate(Object& object);

} // namespace engine
