#pragma once

#include <map>
#include <string>

#include <SDL.h>

namespace engine {

// The debug options (DebugOptionsRegistry) in a Dear ImGui panel over the game, grouped by category:
// ticks for booleans, number fields, text fields (taken on Enter), lists for choices, buttons, and plain
// text for read-only values. F1 opens and closes it. Window only; it needs the window's current context.
class DebugPanel {
public:
    static constexpr SDL_Keycode toggleKey = SDLK_F1;

    DebugPanel(SDL_Window* window, void* glContext);
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    bool IsOpen() const { return open; }
    void SetOpen(bool value) { open = value; }
    // True when the panel takes the event (the toggle key, and pointer and keys while it has them).
    bool Handle(const SDL_Event& event);
    // Draws into the window's frame buffer; nothing while closed.
    void Draw();

private:
    bool open = false;
    std::map<std::string, std::string> edits; // text fields being typed in, by option
};

} // namespace engine
