/*
 * Turns each frame's duration into a whole-number rate, writes it into a ring over the oldest
 * entry, and recomputes highest, lowest and average from the whole ring. Update drives this from
 * the engine's clock, and the getters return what the last AddFrame worked out.
 */
#include "template/foundation/FPSCounter.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/time/Time.h"

namespace templ {

namespace {

// Toward zero, saturating where the value has no int.
int TruncateToInt(float value) {
    constexpr float limit = 2147483520.0f; // the largest float below 2^31
    // Written as a negated test so that NaN, which fails every comparison, also gives 0.
    if (!(value >= 0.0f)) return 0;
    if (value >= limit) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

void FPSCounter::AddFrame(float unscaledDeltaTime) {
    if (!bufferMade || static_cast<int>(fpsBuffer.size()) != frameRange) {
        if (frameRange <= 0) frameRange = 1;
        fpsBuffer.assign(static_cast<size_t>(frameRange), 0);
        fpsBufferIndex = 0;
        bufferMade = true;
    }
    if (unscaledDeltaTime > 0.0f && std::isfinite(unscaledDeltaTime)) {
        // The fraction is dropped: 0.016 s is a rate of 62.5 and is stored as 62.
        fpsBuffer[static_cast<size_t>(fpsBufferIndex)] = TruncateToInt(1.0f / unscaledDeltaTime);
        if (++fpsBufferIndex >= frameRange) fpsBufferIndex = 0;
    }
    // Entries can be as large as the int maximum, so an int sum could overflow.
    std::int64_t sum = 0;
    int highest = 0;
    int lowest = std::numeric_limits<int>::max();
    for (int entry : fpsBuffer) {
        sum += entry;
        if (entry > highest) highest = entry;
        if (entry < lowest) lowest = entry;
    }
    highestFPS = highest;
    lowestFPS = lowest;
    averageFPS = TruncateToInt(static_cast<float>(sum) / static_cast<float>(frameRange));
}

void FPSCounter::Update() {
    AddFrame(engine::Time::UnscaledDeltaTime());
}

} // namespace templ
