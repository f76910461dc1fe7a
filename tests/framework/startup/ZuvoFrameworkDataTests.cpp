/*
 * Covers the stored flag that tells a new user from a returning one. Its meaning is inverted
 * against its key: a missing key or 0 means new, and any other number means returning.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/runtime/Engine.h"
#include "framework/startup/ZuvoFrameworkData.h"

using engine::Preferences;
using framework::ZuvoFrameworkData;

namespace {

class ZuvoFrameworkDataTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(ZuvoFrameworkDataTest, AFreshInstallIsNewUntilSaveAndNeverNewAgain) {
    EXPECT_TRUE(ZuvoFrameworkData::IsNewUser());
    // Asking must not write: the key is still absent after the first query.
    EXPECT_FALSE(Preferences::HasKey("ZuvoFramework.IsNewUser"));

    ZuvoFrameworkData::Save();
    EXPECT_FALSE(ZuvoFrameworkData::IsNewUser());
    EXPECT_EQ(Preferences::GetInt("ZuvoFramework.IsNewUser"), 1);

    // Assigning true still writes 1: the flag only ever turns one way.
    ZuvoFrameworkData::SetIsNewUser(true);
    EXPECT_FALSE(ZuvoFrameworkData::IsNewUser());
    EXPECT_EQ(Preferences::GetInt("ZuvoFramework.IsNewUser"), 1);
}

TEST_F(ZuvoFrameworkDataTest, AnyNonZeroValueIsReturningAndZeroIsNew) {
    struct Case {
        int stored;
        bool isNew;
    };
    // -3 shows that the check is for non-zero and not for a positive number.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{-3, false}, Case{42, false}}) {
        Preferences::SetInt("ZuvoFramework.IsNewUser", c.stored);
        EXPECT_EQ(ZuvoFrameworkData::IsNewUser(), c.isNew) << c.stored;
    }
}

TEST_F(ZuvoFrameworkDataTest, TheReturningFlagSurvivesARestartOnceTheStoreHasWrittenItself) {
    const auto file = engine::Application::PersistentDataPath() / "prefs-newuser.json";
    // A file left by an earlier run would already hold the flag, so it is removed before the store
    // opens it.
    std::filesystem::remove(file);
    Preferences::Open(file);
    ZuvoFrameworkData::Save();
    Preferences::Close(); // the store saves at quit

    // Opening the file again stands for the next launch, where the flag can come only from disk.
    Preferences::Open(file);
    EXPECT_FALSE(ZuvoFrameworkData::IsNewUser());
}

} // namespace
