/*
 * Moves pictures between memory and PNG files through stb, and measures how far two of them
 * differ. Both directions use tightly packed rows of four bytes a pixel, and file failures are
 * logged and returned rather than thrown.
 */
#include "engine/render/Picture.h"

#include <cstdlib>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Picture::WritePng(const std::filesystem::path& path) const {
    if (Empty() || !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Picture: could not write " + path.string());
        return false;
    }
    return true;
}

std::optional<Picture> Picture::ReadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Picture: could not read " + path.string());
        return std::nullopt;
    }
    // Four channels were requested from stb, so its buffer has exactly the size of pixels whatever
    // the file held. It is copied before being freed.
    Picture picture(w, h);
    std::copy(data, data + picture.pixels.size(), picture.pixels.begin());
    stbi_image_free(data);
    return picture;
}

PictureDifference Compare(const Picture& a, const Picture& b, int tolerance) {
    PictureDifference d;
    if (a.width != b.width || a.height != b.height) {
        d.largestChannelDifference = 255;
        d.pixelsOverTolerance = std::max(long(a.width) * a.height, long(b.width) * b.height);
        return d;
    }
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        // The worst channel stands for the pixel, so each pixel counts once at most: differences
        // of 3, 7, 0 and 0 at tolerance 5 add one. A difference equal to the tolerance doesn't
        // count.
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        d.largestChannelDifference = std::max(d.largestChannelDifference, worst);
        if (worst > tolerance) ++d.pixelsOverTolerance;
    }
    return d;
}

} // namespace engine
