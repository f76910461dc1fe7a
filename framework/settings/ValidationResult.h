#pragma once

#include <string>
#include <utility>
#include <vector>

namespace framework {

// The failed checks of one validation, by owner (the type name of the object whose member failed), owners
// and messages in the order they were found.
class ValidationResult {
public:
    using Messages = std::vector<std::string>;

    const std::vector<std::pair<std::string, Messages>>& Errors() const { return errors; }
    bool IsValid() const { return errors.empty(); }

    void AddError(const std::string& name, const std::string& message);
    void AddErrors(const ValidationResult& other);

private:
    std::vector<std::pair<std::string, Messages>> errors;
};

} // namespace framework
