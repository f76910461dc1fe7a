/*
 * Checks remote configuration as a whole document and as the text of one field. Both make a round
 * trip: read the input, write out what was understood, read that back and compare. Refusing the
 * input is a valid outcome, provided the parser gives a reason and the field's writer leaves the
 * settings unchanged.
 */
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/platform/SimulatedRemoteConfig.h"
#include "framework/settings/ZuvoFrameworkSettings.h"
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzWorld.h"

namespace fuzz {

std::string CheckRemoteConfigFile(std::string_view input) {
    try {
        engine::SimulatedRemoteConfig::Values values;
        std::string error;
        if (!engine::SimulatedRemoteConfig::ParseValues(input, values, error)) {
            if (error.empty()) return "a refused document gave no reason";
            return {};
        }
        // JSON text must be UTF-8; a value the parser accepted is.
        nlohmann::json texts(values);
        engine::SimulatedRemoteConfig::Values back;
        if (!engine::SimulatedRemoteConfig::ParseValues(texts.dump(), back, error))
            return "the values written as texts were refused: " + error;
        if (back != values) return "the values written as texts read back differently";
        return {};
    } catch (const std::exception& e) {
        return std::string("escaped exception: ") + e.what();
    }
}

std::string CheckRemoteConfigValue(std::string_view input) {
    // Called for its effect: the first call creates the engine.
    FuzzDataFolder();
    const framework::SettingsField* field =
        framework::ZuvoFrameworkSettings::FindRemoteField("ReachLevelEvents");
    if (!field || !field->setJsonText) return "no JSON field to read into";
    // One object serves every input, so it is put back to the shipped settings before returning;
    // otherwise one input's value would leak into the next.
    static framework::ZuvoFrameworkSettings* settings =
        new framework::ZuvoFrameworkSettings(framework::MakeShippedFrameworkSettings());
    const nlohmann::json before = settings->ToJson(true);
    std::string failure;
    try {
        // A refusal arrives as a nlohmann exception. Its catch has to stand before the one for
        // std::exception, its base class, or each refusal would be reported as a failure.
        field->setJsonText(*settings, std::string(input));
        // Accepted: the field's remote form reads back to the same field.
        const std::string text = field->getJsonText(*settings);
        const nlohmann::json read = settings->ToJson(true);
        field->setJsonText(*settings, text);
        if (settings->ToJson(true) != read) failure = "the field's remote form reads back differently";
    } catch (const nlohmann::json::exception&) {
        // Refused: the field's writer is all or nothing.
        if (settings->ToJson(true) != before) failure = "a refused value changed the settings";
    } catch (const std::exception& e) {
        failure = std::string("escaped exception: ") + e.what();
    }
    *settings = framework::MakeShippedFrameworkSettings();
    return failure;
}

} // namespace fuzz
