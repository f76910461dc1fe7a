#pragma once

namespace templ {

// Wake and update orders of the template's classes: services first, then the sound and music
// components, everything else at 0.
inline constexpr int kServiceExecutionOrder = -99;
inline constexpr int kAudioComponentExecutionOrder = -10;

// Puts the template's classes into engine::ExecutionOrder. The game calls it once at start, before any
// scene loads; tests call it in their set-up.
void RegisterExecutionOrders();

} // namespace templ
