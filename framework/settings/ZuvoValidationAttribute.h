#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/startup/ZuvoPlatformValues.h"

namespace framework {

struct ValidatedObject;

// A member's value as the validator sees it: absent (monostate), a plain value, a per-platform text, or an
// object with members of its own.
using ValidatedValue = std::variant<std::monostate, bool, int, std::int64_t, float, double, std::string,
                                    ZuvoPlatformSpecificString, std::shared_ptr<const ValidatedObject>>;

// A check standing on a field or property.
class ZuvoValidationAttribute {
public:
    virtual ~ZuvoValidationAttribute() = default;
    virtual bool IsValid(const ValidatedValue& value) const = 0;
    virtual std::string FormatErrorMessage(const std::string& name) const = 0;
};

// The value is present.
class ZuvoRequiredAttribute : public ZuvoValidationAttribute {
public:
    bool IsValid(const ValidatedValue& value) const override;
    std::string FormatErrorMessage(const std::string& name) const override;
};

// A non-empty text, or a per-platform text whose value for the running platform is non-empty. The Android
// value must be non-empty as well, as the shipped build runs on Android whatever platform checks it.
class ZuvoRequiredStringAttribute : public ZuvoValidationAttribute {
public:
    bool IsValid(const ValidatedValue& value) const override;
    std::string FormatErrorMessage(const std::string& name) const override;
};

// A 32-bit integer within the bounds that are set, and not 0 unless CanBeZero.
class ZuvoRequiredIntAttribute : public ZuvoValidationAttribute {
public:
    bool CanBeZero = false;

    int Min() const { return min.value_or(0); }
    int Max() const { return max.value_or(0); }
    void SetMin(int value) { min = value; }
    void SetMax(int value) { max = value; }

    bool IsValid(const ValidatedValue& value) const override;
    std::string FormatErrorMessage(const std::string& name) const override;

private:
    std::optional<int> min;
    std::optional<int> max;
};

// One member that carries validation attributes.
struct ValidatedMember {
    std::string name;
    std::vector<std::shared_ptr<const ZuvoValidationAttribute>> attributes;
    ValidatedValue value;
};

// What reflection would show the validator of an object: its type name and its public members that carry
// at least one validation attribute, in declaration order.
struct ValidatedObject {
    std::string typeName;
    std::vector<ValidatedMember> members;
};

} // namespace framework
