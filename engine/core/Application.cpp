/*
 * Keeps the process-wide facts about the running application: platform, screen, pause, focus and
 * quit flags, and the data folder. Reset replaces these facts with defaults, while the listener,
 * the start folder and the folder lock live in statics of their own and survive it. Changing the
 * folder follows a fixed order: close the preferences, record the path, create the folder, lock
 * it, then open the preferences in it. Pause and focus changes are stored first and then passed to
 * the listener, if one is set.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "engine/core/DataFolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace engine {

namespace {

// The initial values here are the defaults that Reset restores by assigning a fresh AppState;
// anything that must outlast a new engine belongs outside this struct.
struct AppState {
    std::filesystem::path dataPath;
    std::string version = "1.0.0";
    RuntimePlatform platform = RuntimePlatform::Android;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 200.0f;
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
AppState& S() {
    static AppState s;
    return s;
}

Application::Listener& Listening() {
    static Application::Listener listener;
    return listener;
}

std::filesystem::path& StartDataPath() {
    static std::filesystem::path path;
    return path;
}

// The start folder when one is set. Tests give every engine its own folder under CASEWORK_TEST_DATA_ROOT,
// so parallel test processes and consecutive engines never share files by accident.
std::filesystem::path FolderForNewEngine() {
    // A start folder wins over the test root and is used as it stands, without being emptied.
    if (!StartDataPath().empty()) return StartDataPath();
    if (const char* root = std::getenv("CASEWORK_TEST_DATA_ROOT"); root && *root) {
        // Counts up over the life of the process, so process 4242 gets 4242-0 for its first engine
        // and 4242-1 for its next.
        static std::atomic<int> counter{0};
        std::filesystem::path folder = std::filesystem::path(root) / (std::to_string(::getpid()) + "-" +
                                                                      std::to_string(counter.fetch_add(1)));
        // Process ids come round again: whatever is here was left by an ended process with this id.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        return folder;
    }
    return Application::DefaultDataPath();
}

// A failure is only logged; OpenDataFolder still goes on to try the lock.
void EnsureFolder(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the data folder " + path.string() + ": " + ec.message());
}

// Outlives AppState resets: the lock moves with the data folder, never copies.
struct FolderLock {
    DataFolderLock lock;
    std::string error;
};

FolderLock& L() {
    static FolderLock lock;
    return lock;
}

// Creates, locks and binds the preferences to the folder. A folder another game holds is left alone:
// the preferences stay in memory and DataFolderError says why.
void OpenDataFolder(const std::filesystem::path& path) {
    EnsureFolder(path);
    // Cleared first, or DataFolderError would go on reporting the trouble of an earlier folder.
    L().error.clear();
    if (!L().lock.Acquire(path, L().error)) {
        Log::Error("The data folder is not used: " + L().error);
        return;
    }
    Preferences::Open(path / "prefs.json");
}

} // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    return S().dataPath;
}

void Application::SetStartDataPath(const std::filesystem::path& path) {
    StartDataPath() = path;
}

std::filesystem::path Application::DefaultDataPath() {
    // An empty variable counts as unset; otherwise the result would be a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "Casework";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "Casework";
    return std::filesystem::temp_directory_path() / "Casework";
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    if (S().dataPath == path) return;
    // Closed before the lock moves on, so the preferences are no longer bound to the old folder
    // once it is given up.
    Preferences::Close();
    S().dataPath = path;
    OpenDataFolder(path);
}

const std::string& Application::DataFolderError() {
    return L().error;
}

std::string Application::Version() {
    return S().version;
}
void Application::SetVersion(std::string version) {
    S().version = std::move(version);
}
std::string Application::ProductName() {
    return "Casework";
}
std::string Application::Identifier() {
    return "com.zazivezov.velkaro";
}

RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}
bool Application::IsEditor() {
    return S().platform == RuntimePlatform::Editor;
}

NetworkReachability Application::InternetReachability() {
    return S().reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    S().reachability = reachability;
}

bool Application::IsPaused() {
    return S().paused;
}
bool Application::IsFocused() {
    return S().focused;
}

void Application::SetPaused(bool paused) {
    if (S().paused == paused) return;
    // Stored before the notice goes out, so a listener that asks IsPaused sees the new value, and
    // one that sets the same value again causes no second notice.
    S().paused = paused;
    if (Listening().paused) Listening().paused(paused);
}

void Application::SetFocused(bool focused) {
    if (S().focused == focused) return;
    S().focused = focused;
    if (Listening().focused) Listening().focused(focused);
}

void Application::Quit() {
    if (S().quitting) return;
    // Set before the notices, so a Quit called from inside one of them returns at once.
    S().quitting = true;
    SetFocused(false);
    SetPaused(true);
    if (Listening().quitting) Listening().quitting();
    // Comes last so that preferences changed by the quit handlers are saved too.
    Preferences::Save();
}

bool Application::IsQuitting() {
    return S().quitting;
}

int Application::ProcessorCount() {
    unsigned n = std::thread::hardware_concurrency();
    // The standard library returns 0 when it cannot tell the number of processors.
    return n == 0 ? 1 : static_cast<int>(n);
}

int Application::ScreenWidth() {
    return S().screenWidth;
}
int Application::ScreenHeight() {
    return S().screenHeight;
}
float Application::ScreenDpi() {
    return S().screenDpi;
}
void Application::SetScreen(int width, int height, float dpi) {
    S().screenWidth = width;
    S().screenHeight = height;
    S().screenDpi = dpi;
}

void Application::SetListener(Listener listener) {
    Listening() = std::move(listener);
}

void Application::Reset() {
    Preferences::Close();
    S() = AppState();
    // Assigned directly because SetPersistentDataPath returns early on an unchanged path; here the
    // folder must be opened even when it is the same as before.
    S().dataPath = FolderForNewEngine();
    OpenDataFolder(S().dataPath);
}

} // namespace engine
