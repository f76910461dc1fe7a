/*
 * Converts the store to and from a JSON document in which each value carries its type name, so
 * that an int, a float and a double stay distinct after a round trip. Writing builds the document
 * and then encodes it as text or MessagePack; reading checks the nesting, parses, and turns the
 * entries back one at a time. Two kinds of failure are kept apart: SaveDataError leaves
 * Deserialize and discards everything read so far, while DoesNotFit is caught inside its loop and
 * costs one entry.
 */
#include "template/foundation/SaveData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace templ {

namespace {

using nlohmann::json;

// JSON has no literal for these values and the library would write them as null, which could not
// be read back. The names must match those in ReadFloating.
json FloatingValue(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

double ReadFloating(const json& value, const std::string& key) {
    // Whole numbers are accepted too, so a 3 typed by hand for a double reads as 3.0.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    throw SaveDataError("the value of \"" + key + "\" is not a number");
}

// A number of the right kind that does not fit its type: only this entry is refused.
struct DoesNotFit {
    // Completes the log sentence that begins with "its value", so it has to start with a verb.
    std::string reason;
};

json ToDocument(const std::map<std::string, SaveValue>& values) {
    json doc = json::object();
    for (const auto& [key, value] : values) {
        json entry = json::object();
        entry["type"] = SaveValueTypeName(value);
        std::visit(
            [&entry](auto v) {
                using V = decltype(v);
                // Widening a float to double is exact, so no precision is lost on the way to the
                // document.
                if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
                    entry["value"] = FloatingValue(static_cast<double>(v));
                else
                    entry["value"] = v;
            },
            value);
        doc[key] = std::move(entry);
    }
    return doc;
}

SaveValue FromEntry(const std::string& key, const json& entry) {
    // The order matters: reading a missing key from a const document is undefined, so the type is
    // looked at only after both keys are known to exist.
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") ||
        !entry["type"].is_string())
        throw SaveDataError("the entry \"" + key + "\" is not a typed value");
    const auto& type = entry["type"].get_ref<const std::string&>();
    const json& value = entry["value"];
    if (type == "bool") {
        if (!value.is_boolean()) throw SaveDataError("the value of \"" + key + "\" is not a bool");
        return value.get<bool>();
    }
    if (type == "int") {
        if (!value.is_number_integer()) throw SaveDataError("the value of \"" + key + "\" is not an int");
        // The parser keeps non-negative integers as unsigned. They are compared unsigned because
        // 18446744073709551615 read as a signed 64-bit number would become -1 and pass as an int.
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                throw DoesNotFit{"does not fit an int"};
            return static_cast<std::int32_t>(v);
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw DoesNotFit{"does not fit an int"};
        return static_cast<std::int32_t>(v);
    }
    if (type == "float") {
        double v = ReadFloating(value, key);
        if (!std::isfinite(v)) return static_cast<float>(v); // stored as text: the float's own value
        // Written from a float, so it converts back exactly; a value beyond the float range is not ours.
        float f = 0;
        // A double such as 1e300 ends here: it is a valid number, but no float can hold it.
        if (!engine::JsonLimits::ToFloat(v, f)) throw DoesNotFit{"does not fit a float"};
        return f;
    }
    if (type == "double") return ReadFloating(value, key);
    throw SaveDataError("the entry \"" + key + "\" has the unknown type \"" + type + "\"");
}

} // namespace

// Relies on the order of the alternatives in SaveValue. FromEntry compares against these same four
// names, so a new type needs a change in both places.
std::string SaveValueTypeName(const SaveValue& value) {
    switch (value.index()) {
    case 0:
        return "bool";
    case 1:
        return "int";
    case 2:
        return "float";
    default:
        return "double";
    }
}

// The pointer leads into the map: a later Set on the key changes what it shows, and removing the
// key or replacing the store leaves it dangling.
const SaveValue* SaveData::Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

std::string SaveData::Serialize(SaveFormat format) const {
    json doc = ToDocument(values);
    if (format == SaveFormat::Binary) {
        std::vector<std::uint8_t> bytes = json::to_msgpack(doc);
        return std::string(bytes.begin(), bytes.end());
    }
    return doc.dump(2);
}

SaveData SaveData::Deserialize(std::string_view bytes, SaveFormat format) {
    // Runs on the raw bytes, so a document nested too deeply is refused before any of it is built.
    const auto tooDeep = format == SaveFormat::Binary ? engine::JsonLimits::CheckMessagePack(bytes)
                                                      : engine::JsonLimits::CheckText(bytes);
    if (tooDeep) throw SaveDataError("the save document is " + *tooDeep);
    json doc;
    try {
        if (format == SaveFormat::Binary)
            doc = json::from_msgpack(bytes.begin(), bytes.end());
        else
            doc = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {
        // Library errors are rethrown as SaveDataError, so callers have one type to handle for bad
        // bytes.
        throw SaveDataError(e.what());
    }
    // A bare number or an array parses well but has no keys to read.
    if (!doc.is_object()) throw SaveDataError("the save document is not an object of keys");
    SaveData data;
    for (const auto& [key, entry] : doc.items()) {
        try {
            // The right side of the assignment is evaluated first, so when FromEntry throws, no
            // default value is left behind under the key.
            data.values[key] = FromEntry(key, entry);
        } catch (const DoesNotFit& refused) {
            engine::Log::Warning("Save value \"" + key + "\" refused: its value " + refused.reason +
                                 "; the field keeps its value");
        }
    }
    return data;
}

} // namespace templ
