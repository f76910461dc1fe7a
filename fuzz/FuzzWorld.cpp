#include "fuzz/FuzzWorld.h"

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace fuzz {

const std::filesystem::path& FuzzDataFolder() {
    static const std::filesystem::path folder = [] {
        // Never deleted: the engine must outlive every input, and the process ends soon after.
        static engine::Engine* world = new engine::Engine();
        (void)world;
        engine::Log::SetConsoleEnabled(false); // every refused input logs
        std::string pattern = (std::filesystem::temp_directory_path() / "casework-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        std::filesystem::path path =
            made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
        engine::Application::SetPersistentDataPath(path);
        return path;
    }();
    return folder;
}

} // namespace fuzz
