#pragma once

#include <string>
#include <vector>

#include "framework/settings/GameKeysData.h"
#include "framework/startup/ZuvoParser.h"

namespace framework {

// Reads the keys sheet: lines split at line feeds, cells at commas, no quoting. The first line is a header
// whose cell count fixes the columns; each later line is one row (Type, Data, Platform, Value).
class ZuvoCsvParser : public ZuvoParser<std::vector<GameKeysData>> {
public:
    // An absent sheet logs "CSV File is null." and gives no rows.
    std::vector<GameKeysData> Parse(const TextAsset* textAsset) override;

    // Rows by columns, the header first. Blank lines are left out; a line with fewer cells than the header
    // is left out with a warning naming it, as its cells cannot be told apart.
    static std::vector<std::vector<std::string>> CreateCsvMatrix(const TextAsset* textAsset);
};

} // namespace framework
