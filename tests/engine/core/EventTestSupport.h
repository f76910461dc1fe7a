#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace events_test {

using Calls = std::vector<std::string>;

// A scene-like listener: destroying it (or marking it dead) must stop every call into it.
struct Owner : engine::Object {
    explicit Owner(Calls* calls = nullptr, std::string tag = "M") : calls(calls), tag(std::move(tag)) {}

    void OnRaise(int depth) { calls->push_back(tag + std::to_string(depth)); }
    void OnPlain() { calls->push_back(tag); }
    // What the engine does at Destroy, before the memory goes.
    void Kill() { MarkDead(); }

    Calls* calls;
    std::string tag;
};

// A listener that is not an engine Object (a plain service).
struct Counter {
    void Hit() { calls->push_back(tag); }
    void Other() { calls->push_back(tag + "-other"); }
    void Peek() const { calls->push_back(tag + "-peek"); }

    Calls* calls;
    std::string tag;
};

} // namespace events_test
