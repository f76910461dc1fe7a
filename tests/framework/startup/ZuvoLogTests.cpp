/*
 * Checks the two outputs of ZuvoLog: the OnLog event, which fires for every call in the table, and
 * the engine line, which depends on the level. The clock is fixed so that the time stamp in a line
 * can be compared as plain text.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/startup/ZuvoLog.h"

using framework::ZuvoLog;
using framework::ZuvoLogLevel;

namespace {

class ZuvoLogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DateTime::SetClockForTests(engine::DateTime(2026, 12, 27, 11, 24, 54)); }
    // The level and the listeners are static and outlive a test. Without this reset a test that
    // sets DEBUG would break the one that expects ERROR at the start.
    void TearDown() override {
        ZuvoLog::SetLogLevel(ZuvoLogLevel::ERROR);
        ZuvoLog::OnLog().Clear();
    }

    engine::Engine engine;
};

TEST_F(ZuvoLogTest, StartsAtErrorLevel) {
    EXPECT_EQ(ZuvoLog::GetLogLevel(), ZuvoLogLevel::ERROR);
}

TEST_F(ZuvoLogTest, LevelDecidesWhichCallsWriteAnEngineLineWhileOnLogAlwaysFires) {
    enum Call { Log, LogW, LogE };
    struct Case {
        ZuvoLogLevel level;
        Call call;
        bool writes;
        engine::LogLevel engineLevel;
    };
    // A line is written when the call is at least as severe as the level: at WARNING, LogW and
    // LogE write and Log does not. In rows that write nothing the engine level is not looked at.
    const Case cases[] = {
        {ZuvoLogLevel::ERROR, Log, false, engine::LogLevel::Debug},
        {ZuvoLogLevel::ERROR, LogW, false, engine::LogLevel::Warning},
        {ZuvoLogLevel::ERROR, LogE, true, engine::LogLevel::Error},
        {ZuvoLogLevel::WARNING, Log, false, engine::LogLevel::Debug},
        {ZuvoLogLevel::WARNING, LogW, true, engine::LogLevel::Warning},
        {ZuvoLogLevel::WARNING, LogE, true, engine::LogLevel::Error},
        {ZuvoLogLevel::DEBUG, Log, true, engine::LogLevel::Debug},
        {ZuvoLogLevel::DEBUG, LogW, true, engine::LogLevel::Warning},
        {ZuvoLogLevel::DEBUG, LogE, true, engine::LogLevel::Error},
    };
    std::vector<std::pair<std::string, std::string>> heard;
    auto subscription = ZuvoLog::OnLog().Subscribe(
        [&](const std::string& tag, const std::string& message) { heard.emplace_back(tag, message); });

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << static_cast<int>(c.level) << " call " << c.call);
        ZuvoLog::SetLogLevel(c.level);
        heard.clear();
        // A new capture in each round holds only that round's lines, so one entry means one line
        // for one call.
        engine::LogCapture capture;
        if (c.call == Log) ZuvoLog::Log("Tag", "message");
        if (c.call == LogW) ZuvoLog::LogW("Tag", "message");
        if (c.call == LogE) ZuvoLog::LogE("Tag", "message");

        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0], std::make_pair(std::string("Tag"), std::string("message")));
        const auto entries = capture.Entries();
        if (c.writes) {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].level, c.engineLevel);
            EXPECT_EQ(entries[0].text, "12/27/2026 11:24:54 AM - ZuvoFramework/Tag: message");
        } else {
            EXPECT_TRUE(entries.empty());
        }
    }
}

TEST_F(ZuvoLogTest, FormatFillsDateFrameworkTagAndMessage) {
    EXPECT_EQ(ZuvoLog::TAG, "ZuvoFramework");
    // The "{0}" in the message survives, so the message is inserted as text and is not treated as
    // a format itself.
    EXPECT_EQ(ZuvoLog::Format("ZuvoRemoteConfig", "Completed {0}"),
              "12/27/2026 11:24:54 AM - ZuvoFramework/ZuvoRemoteConfig: Completed {0}");
    engine::DateTime::SetClockForTests(engine::DateTime(2027, 1, 3, 23, 5, 9));
    // Hour 23 becomes 11 PM, and month, day and hour carry no leading zero while minutes and
    // seconds do. An empty tag still leaves the slash and the colon in place.
    EXPECT_EQ(ZuvoLog::Format("", ""), "1/3/2027 11:05:09 PM - ZuvoFramework/: ");
}

TEST_F(ZuvoLogTest, ListenersRunBeforeTheEngineLineIsWritten) {
    ZuvoLog::SetLogLevel(ZuvoLogLevel::DEBUG);
    engine::LogCapture capture;
    // A start value that the capture cannot plausibly reach: 99 at the end would mean that the
    // listener never ran, while 0 means that it ran before the line was written.
    size_t linesWhenHeard = 99;
    auto subscription = ZuvoLog::OnLog().Subscribe(
        [&](const std::string&, const std::string&) { linesWhenHeard = capture.Entries().size(); });
    ZuvoLog::Log("Tag", "message");
    EXPECT_EQ(linesWhenHeard, 0u);
    EXPECT_EQ(capture.Entries().size(), 1u);
}

} // namespace
