#pragma once

namespace templ {

// The start and end of a template service's work, run by the service base after its saved fields are
// loaded and before they are saved for the last time.
class IService {
public:
    virtual ~IService() = default;
    virtual void Initialize() = 0;
    virtual void DeInitialize() = 0;
};

} // namespace templ
