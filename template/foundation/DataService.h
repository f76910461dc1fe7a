#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "template/foundation/BaseService.h"

namespace templ {

// The player-wide flags kept in the save file: haptics on or off, and whether the player is still new. It
// alone sets the haptics library's global switch; everything else plays haptics without testing the flag.
class DataService : public BaseService<DataService> {
public:
    // At most one per scene object.
    static constexpr bool kOnePerObject = true;

    bool IsHapticEnabled() const { return isHapticEnabled; }
    // Switches haptics, raises OnHapticStatusChanged, and stops what plays when switched off. The store
    // sees the value when the service's fields are next saved.
    void SetIsHapticEnabled(bool value);
    bool IsNewUser() const { return isNewUser; }
    void SetIsNewUser(bool value) { isNewUser = value; }

    engine::Event<bool> OnHapticStatusChanged;

    std::string SaveKeyPrefix() const override { return "Zuvo.DataService."; }
    std::vector<SavedAs> SavedFields() override {
        return {{"IsHapticEnabled", isHapticEnabled}, {"IsNewUser", isNewUser}};
    }
    void Initialize() override;

private:
    bool isHapticEnabled = true;
    bool isNewUser = true;
};

} // namespace templ
