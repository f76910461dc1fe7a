/*
 * Stamps a level attempt with the unscaled clock when it is constructed and measures from there.
 */
#include "framework/analytics/CustomDuration.h"

#include "engine/time/Time.h"

namespace framework {

CustomDuration::CustomDuration(int index, std::string id)
    : levelIndex(index), levelId(std::move(id)),
      startingTime(static_cast<float>(engine::Time::UnscaledElapsed())) {}

float CustomDuration::Duration() const {
    return static_cast<float>(engine::Time::UnscaledElapsed()) - startingTime;
}

// Leaves startingTime out, so two attempts at the same level compare equal.
bool CustomDuration::IsEqual(const CustomDuration& other) const {
    return levelIndex == other.levelIndex && levelId == other.levelId;
}

} // namespace framework
