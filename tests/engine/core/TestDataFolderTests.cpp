#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/runtime/Engine.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

constexpr const char* RootVariable = "CASEWORK_TEST_DATA_ROOT";

// Points the engines of this test at their own root, and back when it ends.
class TestDataRoot {
public:
    explicit TestDataRoot(const std::filesystem::path& root) {
        if (const char* old = std::getenv(RootVariable)) previous = old;
        ::setenv(RootVariable, root.c_str(), 1);
    }
    ~TestDataRoot() {
        if (previous)
            ::setenv(RootVariable, previous->c_str(), 1);
        else
            ::unsetenv(RootVariable);
    }

private:
    std::optional<std::string> previous;
};

// The folders are named by process id and engine count; the system hands out ids again once a process
// has ended, so a later test process can meet the folder of an earlier one.
TEST(TestDataFolderTest, AnEngineStartsEmptyInAFolderAnEndedProcessLeftUnderItsName) {
    testing::TempFolder root;
    TestDataRoot scoped(root.path);
    std::filesystem::path first;
    {
        Engine engine;
        first = Application::PersistentDataPath();
        ASSERT_EQ(first.parent_path(), root.path);
        Preferences::SetInt("left.behind", 1);
        Preferences::Save();
    }
    const std::string name = first.filename().string();
    const size_t dash = name.rfind('-');
    ASSERT_NE(dash, std::string::npos);
    const std::filesystem::path next =
        root.path / (name.substr(0, dash + 1) + std::to_string(std::stoi(name.substr(dash + 1)) + 1));
    std::filesystem::create_directories(next);
    std::filesystem::copy_file(first / "prefs.json", next / "prefs.json");
    std::ofstream(next / "events.jsonl") << "{\"sdk\":\"stale\"}\n";

    Engine engine;
    ASSERT_EQ(Application::PersistentDataPath(), next);
    EXPECT_FALSE(Preferences::HasKey("left.behind"));
    EXPECT_FALSE(std::filesystem::exists(next / "events.jsonl"));
}

} // namespace
} // namespace engine
