#pragma once

#include <string>

namespace engine {

// How the in-app browser presents a page; empty texts and false switches leave its defaults.
struct BrowserDisplayOptions {
    std::string pageTitle;
    std::string backButtonText;
    bool hidesTopBar = false;
    bool hidesHistoryButtons = false;
};

// A web page shown over the game, inside the application.
class IInAppBrowser {
public:
    virtual ~IInAppBrowser() = default;
    virtual void OpenUrl(const std::string& url, const BrowserDisplayOptions& options = {}) = 0;
};

} // namespace engine
