#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "template/foundation/SaveValue.h"

namespace templ {

// Marks one field of a savable object: the field is stored under the owner's SaveKeyPrefix followed by
// Key. A savable class lists its marked fields once, in declaration order, in SavedFields(); each entry
// points at the field of that object.
class SavedAs {
public:
    SavedAs(std::string key, bool& field) : key(std::move(key)), field(&field) {}
    SavedAs(std::string key, std::int32_t& field) : key(std::move(key)), field(&field) {}
    SavedAs(std::string key, float& field) : key(std::move(key)), field(&field) {}
    SavedAs(std::string key, double& field) : key(std::move(key)), field(&field) {}

    const std::string& Key() const { return key; }
    // The field's current value.
    SaveValue Value() const {
        return std::visit([](auto* f) { return SaveValue(*f); }, field);
    }
    // Sets the field; false (field unchanged) when the value is of another type than the field.
    bool Assign(const SaveValue& value) const {
        return std::visit(
            [&value](auto* f) {
                using F = std::remove_pointer_t<decltype(f)>;
                if (const F* v = std::get_if<F>(&value)) {
                    *f = *v;
                    return true;
                }
                return false;
            },
            field);
    }

private:
    std::string key;
    std::variant<bool*, std::int32_t*, float*, double*> field;
};

} // namespace templ
