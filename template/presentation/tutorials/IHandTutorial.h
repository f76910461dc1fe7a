#pragma once

namespace templ {

// Marks every hint panel.
class IHandTutorial {
public:
    virtual ~IHandTutorial() = default;
};

} // namespace templ
