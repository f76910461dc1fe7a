#pragma once

#include <vector>

#include "engine/scene/ComponentClass.h"
#include "template/foundation/BaseService.h"

namespace templ {

// Measures the frame rate over a ring of the last frameRange frames. The ring starts filled with zeros, so
// the average climbs over the first frameRange frames and LowestFPS stays 0 until the ring is full.
class FPSCounter : public BaseService<FPSCounter> {
public:
    int AverageFPS() const { return averageFPS; }
    int HighestFPS() const { return highestFPS; }
    int LowestFPS() const { return lowestFPS; }

    int FrameRange() const { return frameRange; }
    // Takes effect at the next frame: a changed range restarts the ring (0 or less becomes 1).
    void SetFrameRange(int value) { frameRange = value; }

    // One frame of this unscaled duration in seconds; Update feeds it the engine's. A duration that is not
    // positive and finite adds no entry (it has no rate); the statistics are still refreshed.
    void AddFrame(float unscaledDeltaTime);

    void Update() override;

    static std::vector<engine::SerializedField> SerializedFields() {
        return {{"frameRange", &FPSCounter::frameRange}};
    }

private:
    int frameRange = 60;
    int averageFPS = 0;
    int highestFPS = 0;
    int lowestFPS = 0;
    std::vector<int> fpsBuffer;
    bool bufferMade = false;
    int fpsBufferIndex = 0;
};

} // namespace templ
