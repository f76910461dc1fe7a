#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor, Linux };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Facts about the running application and the device, all settable for tests.
class Application {
public:
    // Folder for the save file, preferences, log and events.jsonl. Default $XDG_DATA_HOME/Casework, else
    // ~/.local/share/Casework, else Casework in the system's temporary folder.
    // Opening the folder (here and at Reset) creates it and takes its DataFolderLock, held until another
    // folder is opened or the process ends; the preferences are bound to it only once it is locked.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // The folder every engine made from now on starts with instead of the default (empty: the
    // default again). Set before the engine exists, the default folder is never created or opened.
    static void SetStartDataPath(const std::filesystem::path& path);
    // The default folder as described above, without creating it.
    static std::filesystem::path DefaultDataPath();
    // Empty while this process holds the data folder; else why not (another game uses it). The game
    // exits with it rather than share a folder.
    static const std::string& DataFolderError();

    static std::string Version();
    static void SetVersion(std::string version);
    static std::string ProductName(); // "Casework"
    static std::string Identifier();  // "com.zazivezov.velkaro"

    static RuntimePlatform Platform(); // Android unless set
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static bool IsPaused();
    static bool IsFocused();
    // Tells every live component; a change to the current state does nothing.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);
    // Focus loss and pause first, as a phone does when the game leaves the screen, then
    // OnApplicationQuit, then the frame loop stops.
    static void Quit();
    static bool IsQuitting();

    static int ProcessorCount();
    static int ScreenWidth();
    static int ScreenHeight();
    static float ScreenDpi();
    static void SetScreen(int width, int height, float dpi);

    // Back to the defaults above (a new engine calls it).
    static void Reset();

    // Where pause, focus and quit notices go on to the game's objects and the frame loop. The engine that
    // runs the frame loop sets them, so these facts need nothing of the code above them; unset, the
    // notices only change the state here.
    struct Listener {
        std::function<void(bool paused)> paused;
        std::function<void(bool focused)> focused;
        std::function<void()> quitting; // OnApplicationQuit everywhere, then the frame loop stops
    };
    static void SetListener(Listener listener);
};

} // namespace engine
