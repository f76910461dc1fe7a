#pragma once

#include <string>

namespace engine {

// The device's locale.
class ILocaleService {
public:
    virtual ~ILocaleService() = default;

    // The region the device is set to, as a two-letter code ("US", "DE", "GB" ...). Safe from any thread.
    virtual std::string GetRegionCode() const = 0;
};

} // namespace engine
