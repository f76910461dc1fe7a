/*
 * Rewrites a mediation start configuration in place before the SDK uses it. The interstitial unit
 * is set first, then each network's map is rebuilt, with each value looked up as the name of a
 * settings field. FieldText turns a matching field into text by way of its JSON form, and an empty
 * answer from it removes the key.
 */
#include "framework/ads/ZuvoFrameworkAdUnitSetter.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "framework/ads/ShippedAdSettings.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

namespace {

// The text a named public field gives: nullopt when the field holds nothing (the entry is dropped).
std::optional<std::string> FieldText(const ZuvoFrameworkSettings& settings, const SettingsField& field) {
    nlohmann::json value = field.get(settings);
    // Handled before the generic cases because its JSON holds the per-platform texts; Value()
    // picks the one to use.
    if (field.type == FieldType::PlatformString) {
        ZuvoPlatformSpecificString text;
        FromJson(value, text);
        return text.Value();
    }
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return engine::Format::Bool(value.get<bool>());
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_float()) return engine::Format::Float(value.get<float>());
    return value.dump();
}

} // namespace

void ZuvoFrameworkAdUnitSetter::OnSdkConfiguration(engine::MediationConfiguration& configuration) {
    const ZuvoFrameworkSettings& settings = ShippedAdSettings();
    configuration.adUnitId = settings.AdUnitDetails.InterstitialAdUnit.Value();
    std::vector<engine::MediatedNetwork> networks;
    for (engine::MediatedNetwork& network : configuration.mediatedNetworks) {
        // Built apart, since entries may drop out while the old map is still being read.
        std::map<std::string, std::string> filled;
        for (const auto& [key, value] : network.configuration) {
            const SettingsField* field = ZuvoFrameworkSettings::FindField(value);
            // Not the name of a public field, so the value is kept as literal text.
            if (!field || !field->isPublic) {
                filled[key] = value;
                continue;
            }
            if (std::optional<std::string> text = FieldText(settings, *field)) filled[key] = *text;
        }
        network.configuration = std::move(filled);
        networks.push_back(std::move(network));
    }
    configuration.mediatedNetworks = std::move(networks);
}

} // namespace framework
