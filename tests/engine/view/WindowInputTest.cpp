/*
 * Feeds hand-made SDL events to WindowInput and checks what the game then sees through Input and
 * Application. Mouse, touch and key events show up in Input after the engine has run a frame, so
 * the tests call Handle, then RunFrame, then look. Focus, pause and quit are read straight after
 * Handle. The return value of Handle tells whether the event was used.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/view/WindowInput.h"
#include "support/VectorAsserts.h"

using namespace engine;

namespace {

// The which argument names the device: SDL puts SDL_TOUCH_MOUSEID there for mouse events it makes
// up from touches.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which comes
// in window points.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A 100 x 200 screen shown in a 300 x 300 window: the frame is 150 x 300 with 75-point bars either side.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreen(100, 200, 200.0f);
        // Must match the screen size set above: the first pair is the window, the second is the
        // frame's corner and size within it.
        input.SetView({300, 300}, {75, 0, 150, 300});
    }
    Engine engine;
    WindowInput input;
};

} // namespace

TEST_F(WindowInputTest, WindowPointsMapThroughTheLetterboxOntoTheScreenFromTheBottom) {
    EXPECT_TRUE(engine::testing::VecNear(input.ToScreen({75, 300}), glm::vec2(0, 0), 1e-4f));
    EXPECT_TRUE(engine::testing::VecNear(input.ToScreen({225, 0}), glm::vec2(100, 200), 1e-4f));
    // Across, (150 - 75) / 150 * 100 = 50. Window y runs down and screen y runs up, so (300 - 75)
    // / 300 * 200 = 150.
    EXPECT_TRUE(engine::testing::VecNear(input.ToScreen({150, 75}), glm::vec2(50, 150), 1e-4f));
}

TEST_F(WindowInputTest, MouseIsFingerZeroAndMadeUpTouchMiceAreDropped) {
    // The real touch arrives as a finger event of its own; taking the made-up mouse event as well
    // would count one touch twice.
    EXPECT_FALSE(input.Handle(MouseButton(true, 150, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    engine.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);

    EXPECT_TRUE(input.Handle(MouseButton(true, 150, 75)));
    engine.RunFrame();
    ASSERT_NE(Input::FindFinger(0), nullptr);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(engine::testing::VecNear(Input::MousePosition(), glm::vec2(50, 150), 1e-3f));
    input.Handle(MouseButton(false, 150, 75));
    engine.RunFrames(2);
    EXPECT_FALSE(Input::GetMouseButton(0));

    input.Handle(MouseButton(true, 150, 75, SDL_BUTTON_RIGHT));
    engine.RunFrame();
    // The right button is button 1 in Input, whatever number SDL has for it.
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(WindowInputTest, TouchesGetTheLowestFreeIdFromOneAndFollowTheirFinger) {
    // Finger 77 gets id 1 and finger 91 gets id 2, since 0 belongs to the mouse. SDL's own ids can
    // be any number and are not passed on.
    input.Handle(Touch(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    input.Handle(Touch(SDL_FINGERDOWN, 91, 0.5f, 0.25f));
    engine.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 2);
    input.Handle(Touch(SDL_FINGERUP, 77, 0.5f, 0.5f));
    engine.RunFrames(2);
    input.Handle(Touch(SDL_FINGERDOWN, 12, 0.5f, 0.5f)); // takes the id 77 left
    input.Handle(Touch(SDL_FINGERMOTION, 91, 0.5f, 0.75f));
    engine.RunFrame();
    std::vector<int> ids;
    for (const engine::Finger* f : Input::GetFingers())
        ids.push_back(f->Index());
    // Sorted so that the check does not depend on the order in which GetFingers lists them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    // A motion without a finger down before it has no id to follow, so it is refused and starts no
    // touch.
    EXPECT_FALSE(input.Handle(Touch(SDL_FINGERMOTION, 5, 0.1f, 0.1f))); // never went down
}

TEST_F(WindowInputTest, KeysFocusMinimisingAndClosing) {
    input.Handle(Key(true, SDLK_a));
    input.Handle(Key(true, SDLK_ESCAPE));
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Handle also answers false for a key it does not pass on.
    EXPECT_FALSE(input.Handle(Key(true, SDLK_CAPSLOCK)));

    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Application::IsFocused());
    input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(Application::IsPaused());
    // Restoring ends the pause and gaining focus ends the loss of focus; the two states are kept
    // apart, so both events are needed.
    input.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());

    EXPECT_FALSE(input.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    // The quit event just sets a flag to be asked for; the engine is not stopped by it.
    EXPECT_TRUE(input.QuitRequested());
}
