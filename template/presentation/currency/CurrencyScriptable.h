#pragma once

#include <cstdint>
#include <string>

#include "engine/core/NamedObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Sprite.h"

namespace templ {

// The definition of one currency: its key, its counter's look and how its flying pieces are counted.
// One asset per currency, listed in the template settings.
class CurrencyScriptable : public engine::NamedObject {
public:
    CurrencyScriptable() : engine::NamedObject("CurrencyScriptable") {}

    // Part of the save key; looked up by CurrencyService::GetCurrency(key).
    std::string key;
    engine::Ref<engine::Sprite> icon;
    // Template whose root is a ZuvoFlowPiece.
    engine::Prefab zuvoPiece;
    bool willAbbrivate = false;
    // Without abbreviation: group separators ("N0") or plain digits ("#").
    bool willFormat = false;
    // Wraps the number text where it says {0}; empty for none.
    std::string specialFormat;
    bool willTrackZuvoFlow = true;
    // Currency amount one flying piece stands for.
    double zuvoPerPoint = 10.0;
    std::uint32_t maxZuvoAmount = 50;
};

} // namespace templ
