/*
 * Turns a settings object into a tree of typed nodes and walks it, collecting failed attribute
 * checks under the type name of the node that owns the member. The Describe overloads build the
 * nodes: the one for the settings filters the field table and takes its values through FieldValue,
 * which calls the record overloads in turn. ValidateInternal recurses over the tree and merges
 * nested results into its own. Report renders the finished result as text and does no checking.
 */
#include "framework/settings/SettingsValidator.h"

#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

using Attributes = std::vector<std::shared_ptr<const ZuvoValidationAttribute>>;

// Built on first use and shared by later calls, so the returned reference stays valid.
const Attributes& Required() {
    static const Attributes attributes{std::make_shared<ZuvoRequiredAttribute>()};
    return attributes;
}

const Attributes& RequiredString() {
    static const Attributes attributes{std::make_shared<ZuvoRequiredStringAttribute>()};
    return attributes;
}

const Attributes& AttributesFor(FieldCheck check) {
    static const Attributes none;
    switch (check) {
    case FieldCheck::Required:
        return Required();
    case FieldCheck::RequiredString:
        return RequiredString();
    case FieldCheck::None:
        break;
    }
    return none;
}

ValidatedValue Object(std::string typeName, std::vector<ValidatedMember> members) {
    return std::make_shared<const ValidatedObject>(ValidatedObject{std::move(typeName), std::move(members)});
}

template <class Record>
Record Read(const nlohmann::json& value) {
    Record record;
    FromJson(value, record);
    return record;
}

// The value of one field of the table, as the validator sees it.
ValidatedValue FieldValue(const SettingsField& field, const ZuvoFrameworkSettings& settings) {
    // The table hands values out as JSON, so a record is decoded again before it can be described.
    const nlohmann::json value = field.get(settings);
    switch (field.type) {
    case FieldType::Text:
        return value.get<std::string>();
    case FieldType::PlatformString:
        return Read<ZuvoPlatformSpecificString>(value);
    case FieldType::AdUnitDetails:
        return SettingsValidator::Describe(Read<AdUnitDetails>(value));
    case FieldType::AnalyticsSdkKeys:
        return SettingsValidator::Describe(Read<AnalyticsSdkKeys>(value));
    case FieldType::AttributionKeys:
        return SettingsValidator::Describe(Read<AttributionKeys>(value));
    default:
        // Present, with no checked members of its own.
        return Object(field.name, {});
    }
}

} // namespace

ValidatedValue SettingsValidator::Describe(const AdUnitDetails& details) {
    return Object("AdUnitDetails", {{"BannerAdUnit", RequiredString(), details.BannerAdUnit},
                                    {"InterstitialAdUnit", RequiredString(), details.InterstitialAdUnit},
                                    {"RewardedVideoAdUnit", RequiredString(), details.RewardedVideoAdUnit}});
}

ValidatedValue SettingsValidator::Describe(const AnalyticsSdkKeys& keys) {
    return Object("AnalyticsSdkKeys", {{"GameKey", RequiredString(), keys.GameKey},
                                       {"SecretKey", RequiredString(), keys.SecretKey}});
}

ValidatedValue SettingsValidator::Describe(const AttributionKeys& keys) {
    return Object("AttributionKeys", {{"AppToken", RequiredString(), keys.AppToken}});
}

ValidatedValue SettingsValidator::Describe(const ZuvoFrameworkSettings& settings) {
    // Table order decides the order in which errors are reported. appleStoreIdForRating, for one,
    // has a check but is not public, so no member is made for it.
    std::vector<ValidatedMember> members;
    // Private fields are not visited: reflection over public members does not see them.
    for (const auto& field : ZuvoFrameworkSettings::Fields())
        if (field.isPublic && field.check != FieldCheck::None)
            members.push_back({field.name, AttributesFor(field.check), FieldValue(field, settings)});
    return Object("ZuvoFrameworkSettings", std::move(members));
}

ValidationResult SettingsValidator::Validate(const ZuvoFrameworkSettings* settings) {
    // Null becomes the empty alternative, so both entry points share one report of it.
    if (!settings) return ValidateInternal(std::monostate{});
    return ValidateInternal(Describe(*settings));
}

ValidationResult SettingsValidator::ValidateInternal(const ValidatedValue& value) {
    ValidationResult result;
    if (std::holds_alternative<std::monostate>(value)) {
        result.AddError("Object Validation", "Object is null.");
        return result;
    }
    auto object = std::get_if<std::shared_ptr<const ValidatedObject>>(&value);
    if (!object) return result; // plain values have no members
    // Absence has two forms: the empty alternative above, and a node pointer that is itself null.
    if (!*object) {
        result.AddError("Object Validation", "Object is null.");
        return result;
    }
    for (const auto& member : (*object)->members) {
        // A member without attributes is skipped whole: its own members are not visited either.
        if (member.attributes.empty()) continue;
        for (const auto& attribute : member.attributes)
            if (!attribute->IsValid(member.value))
                result.AddError((*object)->typeName, attribute->FormatErrorMessage(member.name));
        // Nested errors go under the nested type's name. AdUnitDetails and TestAdUnitDetails are
        // both described as "AdUnitDetails", so a failing BannerAdUnit in each gives two messages
        // under one owner.
        result.AddErrors(ValidateInternal(member.value));
    }
    return result;
}

// An owner A with messages x and y adds the lines "--A", "----x" and "----y". Each line break
// comes before its line, so the text does not end in one.
std::string SettingsValidator::Report(const std::string& assetName, const ValidationResult& result) {
    if (result.IsValid()) return assetName + " is valid for use.";
    std::string text = assetName + " is invalid! Please check";
    for (const auto& [owner, messages] : result.Errors()) {
        text += "\n--" + owner;
        for (const auto& message : messages)
            text += "\n----" + message;
    }
    return text;
}

} // namespace framework
