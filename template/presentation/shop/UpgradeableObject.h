#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Sprite.h"

namespace templ {

// One item of a level's shop. Whether it is unlocked and whether it is the chosen one live in the save
// store under keys made from its id, so every data set listing the same id shares them.
struct UpgradeableObject {
    static constexpr const char* KeyPrefix = "com.zazivezov.velkaro.ingameshopdata.upgradeableObjects.";

    std::string objectID;
    // In currency 0; 0 is free.
    int Price = 0;
    engine::Ref<engine::Sprite> previewSprite;
    // The prop variants; mini-games use the first.
    std::vector<engine::Prefab> objectTemplates;

    // KeyPrefix + the id without white space, URL-escaped and lower-cased (invariant rules, so the key is
    // the same on every device).
    std::string SaveKeyPrefix() const;
    std::string IsActiveKey() const { return SaveKeyPrefix() + ".isactive"; }
    std::string IsUnlockedKey() const { return SaveKeyPrefix() + ".isunlocked"; }

    bool IsActive() const;
    void SetIsActive(bool value) const;
    bool IsUnlocked() const;
    void SetIsUnlocked(bool value) const;

    // Currency 0 holds at least the price.
    bool CanAfford() const;
    void Unlock() const { SetIsUnlocked(true); }
    void Lock() const { SetIsUnlocked(false); }
    void Activate() const { SetIsActive(true); }
    void Deactivate() const { SetIsActive(false); }
};

} // namespace templ
