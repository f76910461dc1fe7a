#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "template/foundation/SaveFormat.h"
#include "template/foundation/SaveValue.h"

namespace templ {

// Thrown when save bytes are not a save document.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save store: string keys to typed values, in key order.
//
// As a document it is one JSON object, key -> {"type": "bool" | "int" | "float" | "double", "value": ...}
// (non-finite floats and doubles as the strings "NaN", "Infinity", "-Infinity"); the binary form is the
// same document as MessagePack. Reading is strict: anything else, nesting deeper than
// engine::JsonLimits::MaxDepth, an unknown type or a value of the wrong kind rejects the whole file, so a
// damaged file is never half read. A number of the right kind that does not fit its type (an int beyond
// 32 bits, a float beyond the float range) refuses that entry alone, with a log line: its field keeps its
// value.
class SaveData {
public:
    bool Empty() const { return values.empty(); }
    int Count() const { return static_cast<int>(values.size()); }
    bool Contains(const std::string& key) const { return values.count(key) > 0; }
    const SaveValue* Find(const std::string& key) const;
    void Set(const std::string& key, const SaveValue& value) { values[key] = value; }
    bool Remove(const std::string& key) { return values.erase(key) > 0; }
    void Clear() { values.clear(); }
    const std::map<std::string, SaveValue>& Values() const { return values; }

    // Throws (a std::exception) when a key cannot be written, for example text that is not UTF-8.
    std::string Serialize(SaveFormat format) const;
    // Throws SaveDataError when the bytes are not a save document in that form.
    static SaveData Deserialize(std::string_view bytes, SaveFormat format);

    bool operator==(const SaveData&) const = default;

private:
    std::map<std::string, SaveValue> values;
};

} // namespace templ
