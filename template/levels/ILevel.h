#pragma once

#include <string>

namespace templ {

// A level as the level service and the framework reports see it.
class ILevel {
public:
    virtual ~ILevel() = default;
    virtual const std::string& ID() const = 0;
    virtual bool CanRepeat() const = 0;
};

} // namespace templ
