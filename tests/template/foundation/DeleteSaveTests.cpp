/*
 * Follows a save deletion through three courses: no file to delete, a successful delete that ends
 * the application, and a delete that fails. After a successful delete that is to quit, saving is
 * blocked until the application ends about a second later; otherwise a pause in between would
 * write the old progress back. In the other two courses the reason is logged and the application
 * keeps running.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "FoundationTestSupport.h"
#include "engine/core/Application.h"

using namespace foundation_test;
using templ::SaveService;

TEST_F(FoundationTest, DeleteWithoutAFileLogsAndDoesNotQuit) {
    StartGame();
    SaveService::DeleteSave(false);
    EXPECT_TRUE(log.Contains("There is no save data to delete!"));
    Eng().RunFor(2.0);
    EXPECT_FALSE(engine::Application::IsQuitting());
}

TEST_F(FoundationTest, DeleteAndQuitRefusesWritesAndTheNextStartBeginsFromDefaults) {
    StartGame();
    Service<ProgressService>().level = 8;
    // Pausing writes the save, which gives the test a file to delete.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));

    SaveService::DeleteSave(true);
    EXPECT_TRUE(log.Contains("Save deleted successfully: " + SaveFile().string()));
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_FALSE(SaveService::WillDeleteSaveAndQuit());

    Eng().RunFrame(); // the routine sets its flag at the end of this frame
    EXPECT_TRUE(SaveService::WillDeleteSaveAndQuit());
    EXPECT_TRUE(log.Contains("Quitting application to reset back to defaults!"));

    log.Clear();
    engine::Application::SetPaused(true); // a pause in between writes nothing
    EXPECT_TRUE(log.Contains("'willDeleteSaveAndQuit' is set to true. Will NOT write save data to disk!"));
    engine::Application::SetPaused(false);

    // The total comes to 0.9 and then about 1.1 seconds, which places the quit close to one second
    // after the delete.
    Eng().RunFor(0.9);
    EXPECT_FALSE(engine::Application::IsQuitting());
    Eng().RunFor(0.2);
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_TRUE(Eng().IsStopped());
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    Restart();
    StartGame();
    // The level is back at 1, so the 8 survived neither on disk nor in memory.
    EXPECT_EQ(Service<ProgressService>().level, 1);
}

TEST_F(FoundationTest, FailedDeleteIsLoggedAndDoesNotPretendToReset) {
    StartGame();
    // A folder with something in it cannot be removed as a file.
    std::filesystem::create_directories(SaveFile() / "inside");
    SaveService::DeleteSave(true);
    bool logged = false;
    // Only the beginning of the line is compared, as the reason after the dash is left open.
    for (const auto& text : log.Texts())
        if (text.rfind("Deleting error: " + SaveFile().string() + " - ", 0) == 0) logged = true;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(log.Contains("Save deleted successfully: " + SaveFile().string()));
    // Longer than the roughly one second a successful delete takes to quit, so a quit started by
    // mistake would show up.
    Eng().RunFor(2.0);
    EXPECT_FALSE(engine::Application::IsQuitting());
    EXPECT_FALSE(SaveService::WillDeleteSaveAndQuit());
}
