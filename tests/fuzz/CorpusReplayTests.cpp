/*
 * Replays stored fuzzing inputs as ordinary tests. Each target pairs a folder below
 * CASEWORK_FUZZ_CORPUS with a check that takes a file's bytes and returns an empty text when the
 * property holds; any other text appears in the failure.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "fuzz/FuzzChecks.h"

namespace {

struct Target {
    const char* name; // its corpus folder
    std::function<std::string(std::string_view)> check;
};

class CorpusReplay : public ::testing::TestWithParam<Target> {};

// Every seed of the target's corpus, the crash and range cases found so far included, still holds.
TEST_P(CorpusReplay, EverySeedKeepsTheProperty) {
    const std::filesystem::path folder = std::filesystem::path(CASEWORK_FUZZ_CORPUS) / GetParam().name;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    // A directory iterator promises no order, so the seeds are sorted to make failures come in the
    // same order on each run.
    std::sort(seeds.begin(), seeds.end());
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_FALSE(seeds.empty());
    for (const auto& seed : seeds) {
        const auto bytes = engine::AtomicFile::Read(seed);
        ASSERT_TRUE(bytes) << seed;
        EXPECT_EQ(GetParam().check(*bytes), "") << seed.filename();
    }
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"save_file", fuzz::CheckSaveFile},
                                           Target{"preferences", fuzz::CheckPreferences},
                                           Target{"settings_snapshot", fuzz::CheckSettingsSnapshot},
                                           Target{"remote_config_file", fuzz::CheckRemoteConfigFile},
                                           Target{"remote_config_value", fuzz::CheckRemoteConfigValue}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
