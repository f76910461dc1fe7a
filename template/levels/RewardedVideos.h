#pragma once

#include <functional>
#include <string>

namespace templ {

// The level flow's door to the framework's rewarded videos. Each call goes to the hook set for it, else to
// the framework facade. Tests set hooks to answer the videos. Hooks live with the current engine.
class RewardedVideos {
public:
    struct Hooks {
        std::function<void(const std::string& placement, std::function<void(bool)> onComplete)> show;
        std::function<bool()> has;
    };

    static Hooks& Current();
    // onComplete may be empty; it hears whether the video paid out.
    static void Show(const std::string& placement, std::function<void(bool)> onComplete);
    static bool Has();
};

} // namespace templ
