#include "framework/remoteconfig/ZuvoFrameworkSettingsRemoteConfigExtension.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/IRemoteConfigService.h"
#include "engine/platform/Sdk.h"
#include "framework/remoteconfig/SettingsSnapshot.h"
#include "framework/remoteconfig/ZuvoConfigValue.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

using nlohmann::json;

namespace {

// The value's text as the platform's own text forms give it.
std::string PlainText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return engine::Format::Float(value.get<float>());
    return value.dump();
}

const char* TypeText(FieldType type) {
    switch (type) {
    case FieldType::Int:
        return "an integer";
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Decimal:
        return "a number";
    case FieldType::Char:
        return "a character";
    default:
        return "readable JSON";
    }
}

void KeepsItsValue(const SettingsField& field, const std::string& text, const std::string& why) {
    engine::Log::Warning("Remote value \"" + text + "\" of " + field.remoteKey + " is not " +
                         TypeText(field.type) + (why.empty() ? "" : " (" + why + ")") + "; " + field.name +
                         " keeps its value");
}

// Writes one field from the service's value. A value that does not convert writes nothing: a type it
// cannot take is logged here, a refused JSON form throws to the caller.
void Apply(ZuvoFrameworkSettings& settings, const SettingsField& field, const ZuvoConfigValue& value) {
    const std::string& text = value.StringValue();
    if (field.isJson) {
        // A text that does not parse or fit throws; the caller logs it and the field keeps its value.
        field.setJsonText(settings, text);
        if (field.type == FieldType::AttributionKeys)
            engine::Log::Debug(std::to_string(settings.AttributionKeys.ReachLevelEvents.size()));
        return;
    }
    switch (field.type) {
    case FieldType::Text:
        field.set(settings, json(text));
        return;
    case FieldType::Char:
        if (text.empty()) return KeepsItsValue(field, text, "");
        field.set(settings, json(text.substr(0, 1)));
        return;
    case FieldType::Bool:
        field.set(settings, json(value.BooleanValue()));
        return;
    case FieldType::Int: {
        std::optional<std::int64_t> whole = value.TryLongValue();
        if (!whole) return KeepsItsValue(field, text, "");
        // The low 32 bits, as a 64-bit remote value narrowed to the field's 32 bits.
        field.set(settings, json(static_cast<std::int32_t>(static_cast<std::uint32_t>(*whole))));
        return;
    }
    case FieldType::Float: {
        std::optional<double> number = value.TryDoubleValue();
        float narrowed = 0;
        if (!number || !engine::JsonLimits::ToFloat(*number, narrowed)) return KeepsItsValue(field, text, "");
        field.set(settings, json(*number));
        return;
    }
    case FieldType::Double:
    case FieldType::Decimal: {
        std::optional<double> number = value.TryDoubleValue();
        if (!number) return KeepsItsValue(field, text, "");
        field.set(settings, json(*number));
        return;
    }
    default:
        // No remote form for the other kinds: the field keeps its value.
        return;
    }
}

} // namespace

json ZuvoFrameworkSettingsRemoteConfigExtension::GetConfigValues(const ZuvoFrameworkSettings& settings) {
    json values = json::object();
    for (const SettingsField& field : ZuvoFrameworkSettings::Fields()) {
        if (!field.IsRemote() || field.IsWhollySecret()) continue;
        values[field.remoteKey] = field.isJson ? json(field.getJsonText(settings)) : field.get(settings);
    }
    return values;
}

std::vector<ConfigDetails>
ZuvoFrameworkSettingsRemoteConfigExtension::GetDefaultConfigDetails(const ZuvoFrameworkSettings& settings) {
    std::vector<ConfigDetails> details;
    for (const SettingsField& field : ZuvoFrameworkSettings::Fields()) {
        if (!field.IsRemote() || field.IsWhollySecret()) continue;
        ConfigDetails entry;
        entry.Key = field.remoteKey;
        entry.Value = field.isJson ? field.getJsonText(settings) : PlainText(field.get(settings));
        details.push_back(std::move(entry));
    }
    return details;
}

void ZuvoFrameworkSettingsRemoteConfigExtension::SetConfigValues(ZuvoFrameworkSettings& settings) {
    SetConfigValues(settings, engine::Sdk::RemoteConfig());
}

void ZuvoFrameworkSettingsRemoteConfigExtension::SetConfigValues(
    ZuvoFrameworkSettings& settings, const engine::IRemoteConfigService& service) {
    for (const SettingsField& field : ZuvoFrameworkSettings::Fields()) {
        if (!field.IsRemote()) continue;
        if (!service.HasKey(field.remoteKey)) {
            engine::Log::Warning("Remote config has no value for " + field.remoteKey + "; " + field.name +
                                 " keeps its value");
            continue;
        }
        ZuvoConfigValue value(service.GetValue(field.remoteKey).StringValue());
        try {
            Apply(settings, field, value);
        } catch (const std::exception& e) {
            // Each field's writer is all or nothing, so a refusal leaves this field whole and the pass goes
            // on.
            KeepsItsValue(field, value.StringValue(), e.what());
        }
    }
}

void ZuvoFrameworkSettingsRemoteConfigExtension::SaveFrameworkSettings(
    const ZuvoFrameworkSettings& settings) {
    SettingsSnapshot::Save(settings, true);
}

bool ZuvoFrameworkSettingsRemoteConfigExtension::LoadFrameworkSettings(ZuvoFrameworkSettings& settings) {
    return SettingsSnapshot::Load(settings, true);
}

} // namespace framework
