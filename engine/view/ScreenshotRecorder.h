#pragma once

#include <filesystem>

namespace engine {

struct Picture;

// Numbered PNG files of the drawn frames in a folder: the first frame, then one each time another
// `every` seconds of the engine's unscaled time have passed (simulated time when headless, so a run
// gives the same pictures on every machine). Files are "shot-0001.png", "shot-0002.png" ...
class ScreenshotRecorder {
public:
    // The folder is made when missing; when that fails the recorder logs an error and writes nothing.
    ScreenshotRecorder(std::filesystem::path folder, double everySeconds);

    // True when the frame at this time is one to keep.
    bool Due(double seconds) const { return usable && seconds + 1e-9 >= next; }
    // Writes the picture as the next file and moves on to the next time; false when writing failed.
    bool Take(const Picture& picture, double seconds);
    int Count() const { return count; }

private:
    std::filesystem::path folder;
    double every;
    double next = 0.0;
    int count = 0;
    bool usable = true;
};

} // namespace engine
