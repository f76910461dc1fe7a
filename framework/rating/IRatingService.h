#pragma once

namespace framework {

// What the ad service needs of the rating prompt: after every interstitial decision it says whether the
// moment suits a rating prompt (true when no interstitial is about to cover the screen).
class IRatingService {
public:
    virtual ~IRatingService() = default;
    virtual void OnReadyToShowRating(bool ready) = 0;
};

} // namespace framework
