#pragma once

#include <string>

namespace framework {

// The start stamp of one level attempt, on the unscaled clock (the game's time scale does not stretch
// or freeze it).
class CustomDuration {
public:
    CustomDuration(int levelIndex, std::string levelId);

    // Unscaled seconds since construction.
    float Duration() const;
    // Same level index and the same id (ordinal).
    bool IsEqual(const CustomDuration& other) const;

    int levelIndex = 0;
    std::string levelId;
    float startingTime = 0.0f;
};

} // namespace framework
