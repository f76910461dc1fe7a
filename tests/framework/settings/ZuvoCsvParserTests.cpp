/*
 * Feeds small sheets of text to ZuvoCsvParser and compares the records, matrix and log lines it
 * gives back. Text is wrapped in a TextAsset; Parse then yields GameKeysData rows, while the
 * static CreateCsvMatrix exposes the step before them, the cells with the header still in front.
 * LogCapture objects are created ahead of the call under test, because the messages to check are
 * written during that call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/settings/KeysSheetFixture.h"
#include "framework/settings/ZuvoCsvParser.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::RuntimePlatform;
using framework::GameKeysData;
using framework::TextAsset;
using framework::ZuvoCsvParser;

namespace {

// The sheet is a local that dies on return, so the tests rely on the returned rows standing on
// their own.
std::vector<GameKeysData> Parse(const std::string& text) {
    TextAsset sheet("sheet", text);
    return ZuvoCsvParser().Parse(&sheet);
}

TEST(ZuvoCsvParserTest, RowsFollowTheHeaderInFileOrderWithThePlatformRuleAndCarriageReturnsTrimmed) {
    // Row B starts its value with two carriage returns and ends it with two, and still reads
    // "two"; its fifth cell, like the last three of row E, lies beyond the four header columns and
    // is dropped.
    const auto rows = Parse("Type,Data,Platform,Value\r\n"
                            "A,Key,iOS,one\r\n"
                            "B,Key,Android,\r\rtwo\r\r,extra\n"
                            "C,Key,android,three\n"
                            "D,Key,My Android,four\n"
                            "E,Key,,five,x,y,z\n");
    const std::vector<GameKeysData> expected = {
        {"A", "Key", RuntimePlatform::IPhonePlayer, "one"},
        {"B", "Key", RuntimePlatform::Android, "two"},
        // The platform test is case-sensitive: anything without "Android" is iPhone.
        {"C", "Key", RuntimePlatform::IPhonePlayer, "three"},
        {"D", "Key", RuntimePlatform::Android, "four"},
        {"E", "Key", RuntimePlatform::IPhonePlayer, "five"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(ZuvoCsvParserTest, TheMatrixKeepsTheHeaderAndCutsEachLineToItsColumns) {
    // The header sets the width: with four names in it, the fifth cell "E" of the second line is
    // cut off.
    TextAsset sheet("sheet", "Type,Data,Platform,Value\nA,B,C,D,E\nF,G,H,I\n");
    const std::vector<std::vector<std::string>> expected = {
        {"Type", "Data", "Platform", "Value"}, {"A", "B", "C", "D"}, {"F", "G", "H", "I"}};
    EXPECT_EQ(ZuvoCsvParser::CreateCsvMatrix(&sheet), expected);
}

TEST(ZuvoCsvParserTest, ShortLinesAreSkippedWithAWarningAndBlankLinesSilently) {
    LogCapture log;
    const auto rows = Parse("Type,Data,Platform,Value\n"
                            "A,Key,iOS,one\n"
                            "B,Key,iOS\n"
                            "\r\n"
                            "\n"
                            "C,Key,Android,three\n"
                            "\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Value, "one");
    EXPECT_EQ(rows[1].Value, "three");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "Keys sheet line 3 has 3 cells where the header has 4; the line is skipped."});
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(ZuvoCsvParserTest, AbsentSheetOrNarrowHeaderGivesNoRows) {
    {
        // Each block has its own capture, so the null-sheet errors cannot mix with the header
        // error. Two calls on a null sheet give the message twice.
        LogCapture log;
        EXPECT_TRUE(ZuvoCsvParser().Parse(nullptr).empty());
        EXPECT_TRUE(ZuvoCsvParser::CreateCsvMatrix(nullptr).empty());
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{"CSV File is null.", "CSV File is null."}));
    }
    {
        LogCapture log;
        EXPECT_TRUE(Parse("Type,Data,Platform\nA,Key,iOS,one\n").empty());
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"Keys sheet header has 3 cells; rows need Type, Data, Platform "
                                           "and Value, so nothing is read."});
    }
    // Neither an empty text nor a header without data lines is expected to give rows.
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("Type,Data,Platform,Value").empty());
}

TEST(ZuvoCsvParserTest, TheFixtureSheetSkipsOnlyItsShortLine) {
    LogCapture log;
    const auto rows = Parse(framework::testing::KeysSheet);
    EXPECT_EQ(rows.size(), 40u);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{framework::testing::ShortLineWarning});
    EXPECT_EQ(rows[0].Value, "live-banner-ios");
    EXPECT_EQ(rows.back().Value, "day1-android");
}

} // namespace
