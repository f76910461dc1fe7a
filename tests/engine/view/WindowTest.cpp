// Opens the real window on a private Xvfb display and clicks a button with a synthetic mouse event.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/debug/DebugOptions.h"
#include "engine/debug/DebugOptionsRegistry.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/view/ViewHost.h"
#include "engine/view/Window.h"

extern char** environ;

using namespace engine;

namespace {

// An Xvfb server on a display number it picks itself (-displayfd), so parallel tests never collide.
class XvfbDisplay {
public:
    XvfbDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        // -terminate: the server also goes once its last client (the window) does, should this test die.
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",    "0",
                              "1024x768x24", "-nolisten",  "tcp",      "-terminate", nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&files, fds[0]);
        const bool spawned =
            posix_spawnp(&pid, "Xvfb", &files, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&files);
        close(fds[1]);
        if (!spawned) {
            pid = 0;
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts clients; end of file means it gave up.
        char buffer[16] = {};
        ssize_t got = 0;
        while (got < ssize_t(sizeof buffer - 1)) {
            const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
            if (n <= 0 || buffer[got + n - 1] == '\n') {
                got += n > 0 ? n : 0;
                break;
            }
            got += n;
        }
        close(fds[0]);
        if (got > 0) display = ":" + std::string(buffer, buffer + got - (buffer[got - 1] == '\n' ? 1 : 0));
    }
    ~XvfbDisplay() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    const std::string& Display() const { return display; }

private:
    pid_t pid = 0;
    std::string display;
};

} // namespace

TEST(Window, OpensOnADisplayAndAClickPressesAButton) {
    XvfbDisplay xvfb;
    if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not be started (install xvfb)";
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    Engine engine;
    Application::SetScreen(540, 960, 200.0f);
    Canvas& canvas = uitest::MakeCanvas();
    // The lower half of the screen.
    auto& button = uitest::MakeImage(canvas.GetTransform(), "Button", 0, 0, 540, 480)
                       .GetGameObject()
                       .AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    auto view = ViewHost::Start(engine, {true, {}, 1.0});
    ASSERT_TRUE(view);
    if (!view->Windowed()) GTEST_SKIP() << "the Xvfb display gave no OpenGL window";
    engine.RunFrame();
    // Portrait, fitted into 90% of the 768-pixel-high desktop.
    int w = 0, h = 0;
    SDL_GetWindowSize(view->GetWindow()->Handle(), &w, &h);
    EXPECT_LE(h, 692);
    EXPECT_NEAR(float(w) / float(h), 540.0f / 960.0f, 0.01f);

    auto push = [&](bool down, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.windowID = SDL_GetWindowID(view->GetWindow()->Handle());
        e.button.x = w / 2;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    push(true, h / 4); // the upper half: no button there
    engine.RunFrames(2);
    push(false, h / 4);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    push(true, h * 3 / 4);
    engine.RunFrames(2);
    push(false, h * 3 / 4);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    // F1 opens the debug panel, which lists every kind of option, and takes the key from the game.
    struct Options : DebugOptions {
        Options() : DebugOptions("Test") {
            AddBool(
                "Cheats", "Flag", [] { return true; }, [](bool) {});
            AddInt(
                "Cheats", "Count", [] { return 3; }, [](int) {});
            AddFloat(
                "Cheats", "Speed", [] { return 1.5f; }, [](float) {});
            AddDouble(
                "Cheats", "Scale", [] { return 2.0; }, [](double) {});
            AddString(
                "Texts", "Name", [] { return std::string("Ann"); }, [](std::string) {});
            AddChoice(
                "Texts", "Mode", {"a", "b"}, [] { return 1; }, [](int) {});
            AddString("Texts", "Shown", [] { return std::string("read only"); });
            AddButton("Actions", "Press", [] {});
        }
    };
    DebugOptionsRegistry::Add<Options>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = DebugPanel::toggleKey;
    key.key.windowID = SDL_GetWindowID(view->GetWindow()->Handle());
    SDL_PushEvent(&key);
    engine.RunFrames(2);
    EXPECT_TRUE(view->GetWindow()->Panel().IsOpen());
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
    SDL_PushEvent(&key);
    engine.RunFrames(2);
    EXPECT_FALSE(view->GetWindow()->Panel().IsOpen());
}
