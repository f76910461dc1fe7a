#pragma once

#include <functional>
#include <string>

namespace engine {

// The platform's answer: the identifier (all zeros when the player limits ad tracking), whether tracking
// is allowed, and an error text (empty on success).
using AdvertisingIdCallback =
    std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

// The platform's advertising identifier.
class IAdvertisingIdService {
public:
    virtual ~IAdvertisingIdService() = default;

    // Asks for the identifier. The platform may answer on another thread; the callback always runs on
    // the main thread, on a later frame. False when the platform has no identifier to give: the callback
    // is then never called.
    virtual bool RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) = 0;
};

} // namespace engine
