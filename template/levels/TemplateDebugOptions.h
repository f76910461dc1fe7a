#pragma once

#include "engine/debug/DebugOptions.h"

namespace templ {

// Level flow, economy, time, storage, quality and ads for testers. Every option reads or writes a
// template service found at the moment it is used; reads fall back to a neutral value without one.
class DebugOptionsStandardSetup : public engine::DebugOptions {
public:
    DebugOptionsStandardSetup();
    // Registers nothing; the game adds the containers itself.
    static void Initialize() {}
};

// The marketing finger and the marketing service's shadows.
class DebugOptionsMarketing : public engine::DebugOptions {
public:
    DebugOptionsMarketing();
    static void Initialize() {}
};

// The transition popup and the hidden panel.
class DebugOptionsTest : public engine::DebugOptions {
public:
    DebugOptionsTest();
    static void Initialize() {}
};

// Offers nothing.
class DebugOptionsFramework : public engine::DebugOptions {
public:
    DebugOptionsFramework() : DebugOptions("Framework Template") {}
    static void Initialize() {}
};

// Adds the four containers to the running engine's debug options.
void RegisterTemplateDebugOptions();

} // namespace templ
