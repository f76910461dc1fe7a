#pragma once

#include <string>

#include "framework/settings/ValidationResult.h"
#include "framework/settings/ZuvoFrameworkSettingsRecords.h"
#include "framework/settings/ZuvoValidationAttribute.h"

namespace framework {

class ZuvoFrameworkSettings;

// Checks the public members of the settings and of the records they hold against their validation
// attributes, as the editor does before a build.
class SettingsValidator {
public:
    // Null settings report ("Object Validation", "Object is null.").
    static ValidationResult Validate(const ZuvoFrameworkSettings* settings);
    // Every failed attribute of the object's members, then the members' own results; an absent object (or
    // member value) adds ("Object Validation", "Object is null.").
    static ValidationResult ValidateInternal(const ValidatedValue& object);

    // The members the validator sees: the settings' public checked fields (from the field table) and the
    // records' checked members.
    static ValidatedValue Describe(const ZuvoFrameworkSettings& settings);
    static ValidatedValue Describe(const AdUnitDetails& details);
    static ValidatedValue Describe(const AnalyticsSdkKeys& keys);
    static ValidatedValue Describe(const AttributionKeys& keys);

    // "<name> is valid for use." or "<name> is invalid! Please check", then "--<owner>" and "----<message>"
    // lines, one line each.
    static std::string Report(const std::string& assetName, const ValidationResult& result);
};

} // namespace framework
