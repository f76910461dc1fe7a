/*
 * Fixes the byte layout of the settings snapshot file and the behaviour of saving and loading it.
 * The format tests work in memory, comparing Encode with hand-built bytes and giving Decode
 * layouts that differ from the accepted one. The fixture tests write real files at the path
 * derived from the settings and load them through two entry points that share this file, one that
 * logs its progress and one that does not. They share two demands: secret fields stay out of what
 * is saved and logged, and a file that is refused leaves the settings exactly as they were.
 */
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/remoteconfig/SettingsSnapshot.h"
#include "framework/remoteconfig/ZuvoFrameworkSettingsExtension.h"
#include "framework/remoteconfig/ZuvoFrameworkSettingsRemoteConfigExtension.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

using namespace framework;
using Extension = ZuvoFrameworkSettingsRemoteConfigExtension;

namespace {

// Takes ints because values such as 0xFF would be a narrowing error in a braced list of signed
// chars. Appending byte by byte keeps the zeros, which would end a string built from a plain
// character pointer.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The fixed part in front of every snapshot's string length.
const std::string kPrefix = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});

// Both directions are checked against bytes put together by hand. A plain round trip would still
// pass if Encode and Decode shared the same mistake.
TEST(SettingsSnapshotFormat, GoldenBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::string length; // the 7-bit groups, low group first
    };
    // The length counts bytes, not characters, so this text has to be announced as 200 and not as
    // 100.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9"; // é: 100 characters, 200 bytes
    // Each length byte carries seven bits, and its top bit says that another follows. 300 is 2 *
    // 128 + 44, so the first byte is 44 + 128 = 0xAC and the second is 0x02. 127 still fits in one
    // byte, 128 needs two, and 16384 = 128 * 128 is the first length that needs three.
    const std::vector<Case> cases = {
        {"empty", "", Bytes({0x00})},
        {"short", "{\"a\":1}", Bytes({0x07})},
        {"127 bytes, the last one-group length", std::string(127, 'x'), Bytes({0x7F})},
        {"128 bytes", std::string(128, 'x'), Bytes({0x80, 0x01})},
        {"200 UTF-8 bytes in 100 characters", accents, Bytes({0xC8, 0x01})},
        {"300 bytes", std::string(300, 'y'), Bytes({0xAC, 0x02})},
        {"16384 bytes, three groups", std::string(16384, 'z'), Bytes({0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = kPrefix + c.length + c.text + Bytes({0x0B});
        EXPECT_EQ(SettingsSnapshot::Encode(c.text), expected);
        std::string error;
        auto decoded = SettingsSnapshot::Decode(expected, error);
        ASSERT_TRUE(decoded.has_value()) << error;
        EXPECT_EQ(*decoded, c.text);
    }
}

// Each row departs from the accepted layout in one respect, and Decode has to refuse it with a
// reason instead of reading what it can.
TEST(SettingsSnapshotFormat, AcceptsOnlyTheOneStringLayout) {
    const std::string good = SettingsSnapshot::Encode("{\"a\":1}");
    // Copies the valid snapshot and replaces one byte. The fixed prefix covers offsets 0 to 21,
    // the length 7 is at 22, the text runs from 23 to 29 and the closing byte is at 30.
    auto with = [&](size_t at, int value) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Raising the length from 7 to 8 makes the text swallow the closing byte, so nothing is left
    // to end the file. In the last row four full groups give 28 one bits and 0x0F adds four more,
    // which makes 2^32 - 1, above the 31-bit limit.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"another first record", with(0, 0x01)},
        {"root id 2", with(1, 0x02)},
        {"header id 0", with(5, 0x00)},
        {"major version 2", with(9, 0x02)},
        {"minor version 1", with(13, 0x01)},
        {"a class record as the root", with(17, 0x05)},
        {"object id 2", with(18, 0x02)},
        {"length past the end", with(22, 0x08)},
        {"no end record", good.substr(0, good.size() - 1)},
        {"another record after the string", good.substr(0, good.size() - 1) + Bytes({0x06, 0x0B})},
        {"bytes after the end record", good + Bytes({0x00})},
        {"cut inside the header", good.substr(0, 7)},
        {"length of six groups", kPrefix + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}) + Bytes({0x0B})},
        {"length over 31 bits", kPrefix + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each row, so a message from an earlier row cannot satisfy the check
        // that a reason was given.
        std::string error;
        EXPECT_FALSE(SettingsSnapshot::Decode(c.bytes, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

class SettingsSnapshotTest : public ::testing::Test {
protected:
    // Runs before each test, so the tests start without a snapshot on disk; removing a file that
    // does not exist is not an error.
    void SetUp() override {
        // Distinct secrets, so any trace of them in the file or the log is found.
        settings.AnalyticsSdkKeys.SecretKey =
            ZuvoPlatformSpecificString("secret-ios-417", "secret-android-417");
        settings.GammaNetworkAppKey = "gamma-key-417";
        settings.DeltaNetworkSdkKey = "delta-key-417";
        settings.EtaNetworkAppSignature =
            ZuvoPlatformSpecificString("eta-sig-ios-417", "eta-sig-android-417");
        settings.AttributionKeys.AppToken = ZuvoPlatformSpecificString("token-ios-417", "token-android-417");
        path = SettingsSnapshot::PathOf(settings);
        std::filesystem::remove(path);
    }

    // Works because each secret set above contains 417. Other text with these digits would count
    // as a secret too, so tests should not use them for ordinary values.
    static bool HoldsASecret(const std::string& text) { return text.find("417") != std::string::npos; }

    // Declared first, so it is built before the settings and torn down after them.
    engine::Engine engine;
    ZuvoFrameworkSettings settings = MakeShippedFrameworkSettings();
    std::filesystem::path path;
};

TEST_F(SettingsSnapshotTest, PathIsTheDataFolderAndTheSettingsName) {
    EXPECT_EQ(path.string(),
              engine::Application::PersistentDataPath().string() + "/ZuvoFrameworkSettings.pso");
}

TEST_F(SettingsSnapshotTest, SaveWritesTheLayoutWithoutSecretsAndItsLines) {
    engine::LogCapture log;
    Extension::SaveFrameworkSettings(settings);
    // Without an argument ToJson leaves the secrets out, and this exact text is expected both in
    // the file and in the log.
    const std::string json = settings.ToJson().dump();
    auto bytes = engine::AtomicFile::Read(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, SettingsSnapshot::Encode(json));
    // The real settings need a length of more than one byte, so this save also covers the longer
    // length form.
    EXPECT_GT(json.size(), 127u);
    // The log repeats the whole JSON text, which is why the lines are searched for secrets as well
    // as the file.
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"WRITE STARTED", "WRITE JSON: " + json, "WRITE FINISHED"}));
    EXPECT_FALSE(HoldsASecret(*bytes));
    for (const auto& text : log.Texts())
        EXPECT_FALSE(HoldsASecret(text)) << text;
    // What is not secret is all there: the game key next to the secret key, the reach levels next to the
    // app token.
    auto written = nlohmann::json::parse(json);
    EXPECT_TRUE(written["AnalyticsSdkKeys"].contains("GameKey"));
    // A secret key is left out altogether, not written empty or masked, so its absence can be told
    // from a value when the file is loaded.
    EXPECT_FALSE(written["AnalyticsSdkKeys"].contains("SecretKey"));
    EXPECT_TRUE(written["AttributionKeys"].contains("ReachLevelEvents"));
    EXPECT_FALSE(written.contains("GammaNetworkAppKey"));
}

TEST_F(SettingsSnapshotTest, AFailedWriteIsReportedOnlyAsAFailure) {
    engine::LogCapture log;
    // Makes the write fail before the finished data is moved to its final name, so no file may
    // appear at the path.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::BeforeRename);
    Extension::SaveFrameworkSettings(settings);
    // The fault is static state that outlives the test. It is reset before the checks because a
    // failing ASSERT returns at once and would leave it set for later tests.
    engine::AtomicFile::SetFaultForTests(engine::AtomicFile::Fault::None);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.Count("WRITE FINISHED"), 0);
    EXPECT_EQ(log.Count("WRITE STARTED"), 1);
    const std::vector<std::string> texts = log.Texts();
    // The failure message is the third line, in the place where a successful save reports its end.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[2].find("simulated crash before rename"), std::string::npos) << texts[2];
}

TEST_F(SettingsSnapshotTest, LoadRestoresTheFieldsAndKeepsTheSecretsInMemory) {
    Extension::SaveFrameworkSettings(settings);
    ZuvoFrameworkSettings loaded = MakeShippedFrameworkSettings();
    // Differs from the secret in the saved settings, so the check below can tell that the value in
    // memory was kept.
    loaded.AnalyticsSdkKeys.SecretKey = ZuvoPlatformSpecificString("mine", "mine too");
    // Changed from the saved value; otherwise a load that did nothing would pass.
    loaded.SceneToLoadOnReady = "Elsewhere";
    // Opened after the save, so the expected list holds the reading lines alone.
    engine::LogCapture log;
    ASSERT_TRUE(Extension::LoadFrameworkSettings(loaded));
    EXPECT_EQ(loaded.SceneToLoadOnReady, "MainScene");
    EXPECT_EQ(loaded.AnalyticsSdkKeys.SecretKey, ZuvoPlatformSpecificString("mine", "mine too"));
    EXPECT_EQ(loaded.AttributionKeys.ReachLevelEvents, settings.AttributionKeys.ReachLevelEvents);
    const std::string json = settings.ToJson().dump();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"READ STARTED", "READ JSON : " + json, "READ FINISHED"}));
}

TEST_F(SettingsSnapshotTest, TheReadLineLeavesOutSecretsAFileWrittenElsewhereHeld) {
    // Bypasses the normal save to put the secrets into the file. Loading has to accept such a file
    // and still keep them out of its log line.
    ASSERT_TRUE(engine::AtomicFile::Write(path, SettingsSnapshot::Encode(settings.ToJson(true).dump())));
    ZuvoFrameworkSettings loaded = MakeShippedFrameworkSettings();
    engine::LogCapture log;
    ASSERT_TRUE(Extension::LoadFrameworkSettings(loaded));
    const std::vector<std::string> texts = log.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_FALSE(HoldsASecret(texts[1])) << texts[1];
    // Cuts off the label so that the rest parses as JSON. Comparing parsed values makes the check
    // independent of spacing.
    auto shown = nlohmann::json::parse(texts[1].substr(std::string("READ JSON : ").size()));
    EXPECT_EQ(shown, settings.ToJson());
}

// The two entry points have to stay interchangeable: a file written by one is byte for byte what
// the other writes.
TEST_F(SettingsSnapshotTest, PlainCopyWritesTheSameFileWithoutLines) {
    engine::LogCapture log;
    ZuvoFrameworkSettingsExtension::SaveFrameworkSettings(settings);
    // Read before the second save overwrites the same path.
    auto plain = engine::AtomicFile::Read(path);
    ZuvoFrameworkSettings loaded = MakeShippedFrameworkSettings();
    EXPECT_TRUE(ZuvoFrameworkSettingsExtension::LoadFrameworkSettings(loaded));
    // Checked before the logging save below, which writes lines of its own.
    EXPECT_TRUE(log.Texts().empty());
    Extension::SaveFrameworkSettings(settings);
    EXPECT_EQ(plain, engine::AtomicFile::Read(path));
}

// A missing file is a normal state, such as before the first save. Both loads return false without
// an error line, unlike a file that exists but is refused.
TEST_F(SettingsSnapshotTest, MissingFileReadsNothing) {
    engine::LogCapture log;
    const auto before = settings.ToJson(true);
    EXPECT_FALSE(Extension::LoadFrameworkSettings(settings));
    EXPECT_FALSE(ZuvoFrameworkSettingsExtension::LoadFrameworkSettings(settings));
    EXPECT_EQ(settings.ToJson(true), before);
    EXPECT_TRUE(log.Texts().empty());
}

// The limits of the float range have to pass the range check that refuses 1e39, so the bounds
// themselves count as valid.
TEST_F(SettingsSnapshotTest, TheLargestFloatsSurviveASaveAndLoad) {
    settings.FillerColor.r = std::numeric_limits<float>::max();
    settings.FillerColor.g = -std::numeric_limits<float>::max();
    Extension::SaveFrameworkSettings(settings);
    ZuvoFrameworkSettings loaded = MakeShippedFrameworkSettings();
    ASSERT_TRUE(Extension::LoadFrameworkSettings(loaded));
    EXPECT_EQ(loaded.FillerColor.r, std::numeric_limits<float>::max());
    EXPECT_EQ(loaded.FillerColor.g, -std::numeric_limits<float>::max());
}

// JSON has no form for infinity, and the library would write null in its place. The whole colour
// is left out instead, with one line that names the field.
TEST_F(SettingsSnapshotTest, NumberThatIsNotFiniteIsNeverWrittenAndTheNextLoadKeepsTheOthers) {
    const engine::Color shipped = settings.BackgroundColor;
    settings.BackgroundColor.g = std::numeric_limits<float>::infinity();
    settings.SceneToLoadOnReady = "Saved";
    engine::LogCapture log;
    Extension::SaveFrameworkSettings(settings);
    EXPECT_EQ(log.Count("Settings snapshot leaves out BackgroundColor"), 1);
    std::string error;
    const auto text = SettingsSnapshot::Decode(*engine::AtomicFile::Read(path), error);
    ASSERT_TRUE(text) << error;
    EXPECT_FALSE(nlohmann::json::parse(*text).contains("BackgroundColor"));

    // Back to a finite value, which the load must then keep because the file has no entry for the
    // colour.
    settings.BackgroundColor = shipped;
    // Changed so that the load has something visible to restore.
    settings.SceneToLoadOnReady = "Other";
    EXPECT_TRUE(Extension::LoadFrameworkSettings(settings));
    EXPECT_EQ(settings.SceneToLoadOnReady, "Saved");
    EXPECT_EQ(settings.BackgroundColor.g, shipped.g);
}

TEST_F(SettingsSnapshotTest, RefusedFilesLeaveTheSettingsAndSayWhy) {
    // Holds a single field, which is enough: fields absent from a file keep their values.
    std::string valid = SettingsSnapshot::Encode(R"({"SceneToLoadOnReady":"Other"})");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Several rows put a valid SceneToLoadOnReady beside the bad part. A loader that applied
    // fields as it met them would change the scene name before failing, so these rows demand that
    // the whole text is checked first.
    const std::vector<Case> cases = {
        {"an int root", Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x08, 0x2A, 0x00, 0x00, 0x00, 0x0B})},
        {"trailing bytes", valid + "x"},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"a string that is not JSON", SettingsSnapshot::Encode("not json")},
        {"JSON that is not an object", SettingsSnapshot::Encode("[1,2]")},
        {"a field of the wrong type",
         SettingsSnapshot::Encode(R"({"SceneToLoadOnReady":"Other","isAdsEnabled":"yes"})")},
        {"a plain JSON file", R"({"SceneToLoadOnReady":"Other"})"},
        {"a float beyond the float range",
         SettingsSnapshot::Encode(R"({"SceneToLoadOnReady":"Other","interstitialFrequency":1e39})")},
        {"a float inside a colour beyond the range",
         SettingsSnapshot::Encode(R"({"SceneToLoadOnReady":"Other","FillerColor":{"r":-1e300}})")},
        // Once crashed in the copy that takes the secrets out of the read line.
        {"nested 65 000 levels deep",
         SettingsSnapshot::Encode(R"({"SceneToLoadOnReady":"Other","AttributionKeys":)" +
                                  std::string(65000, '[') + std::string(65000, ']') + "}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::AtomicFile::Write(path, c.bytes));
        const auto before = settings.ToJson(true);
        // Both entry points refuse alike and both write the error; leaving out the progress lines
        // does not silence failures.
        for (bool withLines : {true, false}) {
            engine::LogCapture log;
            bool loaded = withLines ? Extension::LoadFrameworkSettings(settings)
                                    : ZuvoFrameworkSettingsExtension::LoadFrameworkSettings(settings);
            EXPECT_FALSE(loaded);
            EXPECT_EQ(settings.ToJson(true), before);
            auto errors = log.Texts(engine::LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            // rfind with position 0 is a test for the start of the text, so the message must begin
            // with the path and be followed by the reason.
            EXPECT_EQ(errors[0].rfind("Settings snapshot " + path.string() + " refused: ", 0), 0u)
                << errors[0];
            EXPECT_EQ(log.Contains("READ FINISHED"), false);
        }
    }
    // And the same text in the right layout is read.
    ASSERT_TRUE(engine::AtomicFile::Write(path, valid));
    // Shows that the rows above failed because of their content, since the same route accepts a
    // well-formed file with one field.
    EXPECT_TRUE(Extension::LoadFrameworkSettings(settings));
    EXPECT_EQ(settings.SceneToLoadOnReady, "Other");
}

} // namespace
