#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top. What the renderer reads back and screenshots write.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4

    Picture() = default;
    Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
    uint8_t* At(int x, int y) { return &pixels[(size_t(y) * width + x) * 4]; }

    // False (with an error line) when the file can't be written.
    bool WritePng(const std::filesystem::path& path) const;
    // Null (with an error line) when the file is missing or not a picture.
    static std::optional<Picture> ReadPng(const std::filesystem::path& path);
};

// How far two pictures are apart: the largest channel difference of any pixel, and how many pixels differ
// by more than a tolerance. Pictures of different sizes differ everywhere.
struct PictureDifference {
    int largestChannelDifference = 0;
    long pixelsOverTolerance = 0;
};
PictureDifference Compare(const Picture& a, const Picture& b, int tolerance);

} // namespace engine
