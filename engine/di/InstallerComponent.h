#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// An installer component: it sits on a scene object, carries scene data (templates, settings records) in
// its fields, and is run by the scene context that lists it, in the context's order.
class InstallerComponent : public Behaviour, public InstallerBase {};

} // namespace engine
