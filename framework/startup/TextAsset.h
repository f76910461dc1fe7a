#pragma once

#include <string>

#include "engine/core/NamedObject.h"

namespace framework {

// A text resource (the keys sheet): the engine has no text asset type of its own.
class TextAsset : public engine::NamedObject {
public:
    explicit TextAsset(std::string name = "TextAsset", std::string text = "")
        : NamedObject(std::move(name)), text(std::move(text)) {}

    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace framework
