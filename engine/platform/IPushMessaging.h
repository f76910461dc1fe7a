#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

struct TokenReceivedArgs {
    std::string token;
};

enum class TokenRequestStatus { Completed, Failed, Cancelled };

struct TokenRequestResult {
    TokenRequestStatus status = TokenRequestStatus::Failed;
    std::string token; // set only when Completed
    std::string error;
};

// The push-messaging service: registers the device once it starts and tells listeners the token it
// got; answers requests for the installation's token.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    virtual void RequestToken(std::function<void(const TokenRequestResult&)> onDone) = 0;

    // Main thread; raised when the device has registered (and again if the token changes).
    Event<const TokenReceivedArgs&> OnTokenReceived;
};

} // namespace engine
