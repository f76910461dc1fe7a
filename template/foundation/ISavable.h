#pragma once

#include <string>
#include <vector>

#include "template/foundation/SavedAs.h"

namespace templ {

// An object whose marked fields go through the save store.
class ISavable {
public:
    virtual ~ISavable() = default;
    virtual std::string SaveKeyPrefix() const = 0;
    virtual void SetDefaults() = 0;
    virtual void SaveDefaults() = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    // The marked fields of this object, in declaration order; none by default.
    virtual std::vector<SavedAs> SavedFields() { return {}; }
};

} // namespace templ
