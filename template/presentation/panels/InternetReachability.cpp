/*
 * Reduces the engine's reachability states to a yes or no, with NotReachable alone counting as no.
 */
#include "template/presentation/panels/InternetReachability.h"

#include "engine/core/Application.h"

namespace templ {

bool HasInternetReachability() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

} // namespace templ
