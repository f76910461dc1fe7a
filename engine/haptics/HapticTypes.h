/*
 * Defines the one-shot haptic kinds and a constexpr lookup from kind to name. The names are views
 * of string literals, so they stay valid for the whole run.
 */
#pragma once

#include <string_view>

namespace engine {

// One-shot haptic kinds. The numbers are stored in level and tuning assets: keep the order.
enum class HapticTypes : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// There is no default case, so a compiler's switch warning can point out a kind added without a
// name.
constexpr std::string_view HapticTypeName(HapticTypes type) {
    switch (type) {
    case HapticTypes::Selection:
        return "Selection";
    case HapticTypes::Success:
        return "Success";
    case HapticTypes::Warning:
        return "Warning";
    case HapticTypes::Failure:
        return "Failure";
    case HapticTypes::LightImpact:
        return "LightImpact";
    case HapticTypes::MediumImpact:
        return "MediumImpact";
    case HapticTypes::HeavyImpact:
        return "HeavyImpact";
    case HapticTypes::RigidImpact:
        return "RigidImpact";
    case HapticTypes::SoftImpact:
        return "SoftImpact";
    case HapticTypes::None:
        return "None";
    }
    // Reached only by a number outside the enumerators, such as 12 cast to HapticTypes.
    return "None";
}

} // namespace engine
