#pragma once

namespace engine {

// Keeps every library loaded so far (the OpenGL driver among them) mapped once its context is gone, as
// eglTerminate and SDL would unload it: leak reports of the driver then name its library, which the
// sanitizer suppressions match, and a later context does not load it again. Call with a context made.
void KeepGraphicsLibrariesLoaded();

} // namespace engine
