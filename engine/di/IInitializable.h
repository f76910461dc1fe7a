#pragma once

namespace engine {

// Bound with BindInterfacesAndSelfTo, an object implementing this is made when its scene context resolves
// and initialised once when the context starts (after every binding is installed and the scene injected).
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace engine
