/*
 * Collects error messages grouped by owner, with a linear search that keeps owners in first-seen
 * order.
 */
#include "framework/settings/ValidationResult.h"

namespace framework {

void ValidationResult::AddError(const std::string& name, const std::string& message) {
    for (auto& [owner, messages] : errors) {
        if (owner == name) {
            messages.push_back(message);
            return;
        }
    }
    errors.push_back({name, {message}});
}

// The argument must be another object, since AddError grows the lists walked here.
void ValidationResult::AddErrors(const ValidationResult& other) {
    for (const auto& [owner, messages] : other.errors)
        for (const auto& message : messages)
            AddError(owner, message);
}

} // namespace framework
