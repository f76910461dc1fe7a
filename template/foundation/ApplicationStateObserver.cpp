/*
 * Turns a pause or a loss of focus into OnQuit; when both happen, it is raised twice.
 */
#include "template/foundation/ApplicationStateObserver.h"

namespace templ {

void ApplicationStateObserver::OnApplicationPause(bool paused) {
    if (paused) OnQuit.Invoke();
}

void ApplicationStateObserver::OnApplicationFocus(bool focused) {
    if (!focused) OnQuit.Invoke();
}

} // namespace templ
