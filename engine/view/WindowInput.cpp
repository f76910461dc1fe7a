/*
 * Translates SDL events into the engine's input and application state. Pointer and finger
 * positions pass through ToScreen, which depends on the sizes last given to SetView, so SetView
 * has to be called before events are handled and again after a resize. Handle reports whether it
 * used the event. Two things outlast a call: the quit request, which is not cleared here, and the
 * table that gives each finger on the glass a small number.
 */
#include "engine/view/WindowInput.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace engine {

namespace {

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    // SDL uses the ASCII codes for these keys (SDLK_a is 97), so the cast holds only while KeyCode
    // gives letters and digits the same numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    // Relies on F1 to F12 being consecutive in both enums: SDLK_F3 becomes KeyCode::F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    default:
        return std::nullopt;
    }
}

// SDL numbers the buttons left, middle, right, while the engine has right before middle. Others,
// such as side buttons, give -1 and are ignored by Handle.
int MouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// Sizes are kept at 1 or more because ToScreen divides by the frame's width and height.
void WindowInput::SetView(glm::vec2 size, glm::vec4 rect) {
    windowSize = glm::max(size, glm::vec2(1.0f));
    frameRect = glm::vec4(rect.x, rect.y, std::max(rect.z, 1.0f), std::max(rect.w, 1.0f));
}

// Goes from window points, y down, to screen pixels, y up. With a frame at (130, 0) of 540 x 960
// and a 1080 x 1920 screen, the point (400, 240) is (0.5, 0.25) of the frame and becomes (540,
// 1440). Nothing is clamped: a point in the left bar at x 0 gives -260.
glm::vec2 WindowInput::ToScreen(glm::vec2 p) const {
    const glm::vec2 screen(Application::ScreenWidth(), Application::ScreenHeight());
    const glm::vec2 inFrame = (p - glm::vec2(frameRect.x, frameRect.y)) / glm::vec2(frameRect.z, frameRect.w);
    return {inFrame.x * screen.x, (1.0f - inFrame.y) * screen.y};
}

bool WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quitRequested = true;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocused(false);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocused(true);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
            Application::SetPaused(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
            Application::SetPaused(false);
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested = true;
            return true;
        default:
            return false;
        }
    case SDL_MOUSEMOTION:
        // SDL also sends mouse events made up from touches. They are skipped, since the finger
        // events below already report the same touch.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        Input::InjectMousePosition(ToScreen({float(e.motion.x), float(e.motion.y)}));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = MouseButtonOf(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return false;
        // The position goes in before the button, so the press counts at the place clicked even
        // without a motion event before it.
        Input::InjectMousePosition(ToScreen({float(e.button.x), float(e.button.y)}));
        Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions are normalised over the window.
        const glm::vec2 at = ToScreen(glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize);
        auto it = touchIds.find(e.tfinger.fingerId);
        if (it == touchIds.end()) {
            // A move or lift of a finger whose press was not recorded has no number to report
            // under, so it is dropped.
            if (e.type != SDL_FINGERDOWN) return false;
            // SDL's finger ids can be any value, so the engine gets small ones instead. With
            // fingers 1 and 2 down, lifting the first frees 1 for the next finger.
            int id = 1; // the lowest one free
            while (
                std::any_of(touchIds.begin(), touchIds.end(), [&](const auto& t) { return t.second == id; }))
                ++id;
            it = touchIds.emplace(e.tfinger.fingerId, id).first;
        }
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        Input::InjectTouch(it->second, phase, at);
        // Erased only after the end of the touch is reported, since that report still reads the
        // number from the entry.
        if (e.type == SDL_FINGERUP) touchIds.erase(it);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A repeat counts as handled but is not passed on, so a held key gives a single press.
        if (e.key.repeat) return true;
        const auto key = KeyOf(e.key.keysym.sym);
        if (!key) return false;
        Input::InjectKey(*key, e.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

} // namespace engine
