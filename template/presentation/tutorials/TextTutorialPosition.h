#pragma once

#include "engine/scene/Behaviour.h"

namespace templ {

// Marks where a level scene wants its text hint: the hint takes this object's rectangle as its anchor.
class TextTutorialPosition : public engine::Behaviour {};

} // namespace templ
