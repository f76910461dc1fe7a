#pragma once

#include <string>

#include "engine/core/Object.h"

namespace framework {

// A text resource (the keys sheet): the engine has no text asset type of its own.
class TextAsset : public engine::Object {
public:
    explicit TextAsset(std::string name = "TextAsset", std::string text = "")
        : Object(std::move(name)), text(std::move(text)) {}

    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace framework
