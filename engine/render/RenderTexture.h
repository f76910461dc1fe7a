#pragma once

#include <string>

#include "engine/ui/Texture.h"

namespace engine {

// A texture that cameras draw into. Its memory is taken on Create (or on first use by a camera) and given
// back on Release; a later use creates it again.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24, std::string name = "RenderTexture")
        : Texture(std::move(name), width, height), depth(depth) {}

    int Depth() const { return depth; }
    bool IsCreated() const { return created; }
    bool Create() {
        created = true;
        return true;
    }
    void Release() { created = false; }

private:
    int depth;
    bool created = false;
};

} // namespace engine
