#pragma once

#include <string>

namespace engine {

// The device's own web browser; opening a page leaves the game.
class ISystemBrowser {
public:
    virtual ~ISystemBrowser() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace engine
