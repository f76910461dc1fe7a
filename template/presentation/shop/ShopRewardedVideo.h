#pragma once

#include <functional>
#include <string>

namespace templ {

// How the shop asks for a rewarded video: through the framework facade, unless a test has put its own
// answer in for the current engine.
class ShopRewardedVideo {
public:
    using Request = std::function<void(const std::string& placement, std::function<void(bool)> onComplete)>;

    static void Show(const std::string& placement, std::function<void(bool)> onComplete);
    // Empty puts the default back.
    static void SetRequestForTests(Request request);
};

} // namespace templ
