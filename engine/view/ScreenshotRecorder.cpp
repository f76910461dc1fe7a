#include "engine/view/ScreenshotRecorder.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Picture.h"

namespace engine {

ScreenshotRecorder::ScreenshotRecorder(std::filesystem::path folderPath, double everySeconds)
    : folder(std::move(folderPath)), every(everySeconds > 0 ? everySeconds : 1.0) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Error("ScreenshotRecorder: cannot use the folder " + folder.string());
        usable = false;
    }
}

bool ScreenshotRecorder::Take(const Picture& picture, double seconds) {
    if (!usable) return false;
    // Long frames skip the times they passed over rather than writing a burst of the same picture.
    next = (std::floor(seconds / every + 1e-9) + 1.0) * every;
    char name[32];
    std::snprintf(name, sizeof name, "shot-%04d.png", count + 1);
    if (!picture.WritePng(folder / name)) return false;
    ++count;
    return true;
}

} // namespace engine
