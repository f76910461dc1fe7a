#pragma once

#include "framework/startup/TextAsset.h"

namespace framework {

// Base of the settings-import parsers: one text resource in, one T out. The resource may be absent
// (null); each parser says what it gives then.
template <class T>
class ZuvoParser {
public:
    ZuvoParser() = default;
    virtual ~ZuvoParser() = default;

    virtual T Parse(const TextAsset* textAsset) = 0;
};

} // namespace framework
