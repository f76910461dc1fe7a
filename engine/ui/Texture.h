#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

// A picture's identity and size in pixels. State only: pixels come with the window.
class Texture : public Object {
public:
    Texture(std::string name, int width, int height)
        : Object(std::move(name)), width(width), height(height) {}

    int Width() const { return width; }
    int Height() const { return height; }

private:
    int width;
    int height;
};

} // namespace engine
