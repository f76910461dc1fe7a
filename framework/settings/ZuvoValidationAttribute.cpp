/*
 * Decides whether a member's value passes a required-value check: IsValid looks at which kind of
 * value the variant holds before judging its content, and FormatErrorMessage builds the matching
 * text from the member's name.
 */
#include "framework/settings/ZuvoValidationAttribute.h"

namespace framework {

bool ZuvoRequiredAttribute::IsValid(const ValidatedValue& value) const {
    if (std::holds_alternative<std::monostate>(value)) return false;
    if (auto object = std::get_if<std::shared_ptr<const ValidatedObject>>(&value)) return *object != nullptr;
    // Being present is enough here: 0, false and an empty text all pass.
    return true;
}

std::string ZuvoRequiredAttribute::FormatErrorMessage(const std::string& name) const {
    return "The " + name + " is null.";
}

bool ZuvoRequiredStringAttribute::IsValid(const ValidatedValue& value) const {
    if (auto text = std::get_if<std::string>(&value)) return !text->empty();
    if (auto pair = std::get_if<ZuvoPlatformSpecificString>(&value))
        return !pair->Value().empty() && !pair->android.empty();
    return false;
}

std::string ZuvoRequiredStringAttribute::FormatErrorMessage(const std::string& name) const {
    return "The " + name + " is empty or null.";
}

bool ZuvoRequiredIntAttribute::IsValid(const ValidatedValue& value) const {
    auto number = std::get_if<int>(&value);
    if (!number) return false;
    if (min && *number < *min) return false;
    if (max && *number > *max) return false;
    // Both bounds are inclusive, but lying within them does not excuse 0: with bounds -5 and 5, 0
    // still fails unless CanBeZero is set.
    return *number != 0 || CanBeZero;
}

std::string ZuvoRequiredIntAttribute::FormatErrorMessage(const std::string& name) const {
    return "The " + name + " does not fit given conditions";
}

} // namespace framework
