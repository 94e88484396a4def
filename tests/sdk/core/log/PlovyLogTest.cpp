/*
 * Checks the text and level of the lines PlovyLog writes, how the minimum level and the installed
 * output decide whether a line is written, and the optional hook behind PlovyTrackHelp. The
 * fixture's log captures the lines in the order they were written. PlovyTrackHelp reports a
 * failing hook through PlovyLog, so that case is checked in the same capture.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/log/PlovyTrackHelp.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using Plovy::Platform::LogLevel;

namespace {

class PlovyLogTest : public Testing::SdkTest {};

} // namespace

TEST_F(PlovyLogTest, LinesCarryTheLoggerTagTheTagAndATrailingSpace) {
    PlovyLog::Log("Event", "hello");
    PlovyLog::LogWarning("careful");
    // A tag that already has brackets is wrapped again, giving [[Update]]; the tag is not tidied
    // up.
    PlovyLog::LogError("[Update]", 42);
    PlovyLog::LogError("Track", nullptr);
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "[PlovyLog][Event]: hello ");
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[1].text, "[PlovyLog]: careful ");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "[PlovyLog][[Update]]: 42 ");
    EXPECT_EQ(lines[3].text, "[PlovyLog][Track]: Null ");
    EXPECT_EQ(lines[3].level, LogLevel::Error);
}

TEST_F(PlovyLogTest, MinimumLevelFiltersAndAssertionsAreNeverWritten) {
    PlovyLog::SetMinLogType(DLogType::Warning);
    PlovyLog::Log("T", "dropped");
    PlovyLog::LogFormat("T", "dropped {0}", 1);
    PlovyLog::LogWarning("T", "kept");
    PlovyLog::LogAssertion("T", "never");
    // Just the LogWarning line gets through: both Log calls rank below Warning, and LogAssertion
    // writes nothing.
    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(PlovyLog::IsShow(DLogType::Error));
    EXPECT_FALSE(PlovyLog::IsShow(DLogType::Log));

    PlovyLog::SetMinLogType(DLogType::NoLog);
    PlovyLog::LogError("T", "nothing");
    PlovyLog::LogErrorFormat("T", "nothing {0}", 1);
    EXPECT_EQ(log->Lines().size(), 1u);

    PlovyLog::SetMinLogType(DLogType::Log);
    // IsShow depends on the output as well as the level: with the level back at Log, a
    // NullLogOutput still makes it false, even for Error.
    Platform::SdkPlatform::SetLog(std::make_shared<Platform::NullLogOutput>());
    EXPECT_FALSE(PlovyLog::IsShow(DLogType::Error));
}

TEST_F(PlovyLogTest, FormatsNumberedPlaceholdersAndReportsABadFormatRaw) {
    PlovyLog::LogFormat("DB", "created = {0}, {1} and {0}", true, std::string("x"));
    // One argument fills {0} alone, so {2} has no value. The raw format is then written as an
    // error, without tag or trailing space, and a second error line follows, which makes three
    // lines in all.
    PlovyLog::LogWarningFormat("", "missing {2}", 1);
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[PlovyLog][DB]: created = True, x and True ");
    EXPECT_EQ(lines[1].text, "missing {2}");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
}

TEST_F(PlovyLogTest, ExceptionWritesTheMessageThenTheErrorAndHonoursTheLevel) {
    const std::runtime_error error("disk full");
    PlovyLog::LogException("Mail", "send failed", error);
    auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[PlovyLog][Mail]: send failed ");
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[1].text, "[PlovyLog][Mail]: [Exception]std::runtime_error: disk full ");
    EXPECT_EQ(lines[1].level, LogLevel::Error);

    log->Clear();
    // The message line has level Info and is now dropped, while the exception line has level Error
    // and stays.
    PlovyLog::SetMinLogType(DLogType::Error);
    PlovyLog::LogException("Mail", "send failed", error);
    lines = log->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("[Exception]"), std::string::npos);
}

TEST_F(PlovyLogTest, TrackHookIsOptionalAndItsFailureIsLogged) {
    EXPECT_FALSE(PlovyTrackHelp::CanTrack());
    // Without a hook this call must simply return.
    PlovyTrackHelp::Track("PlovyMail", "a", "0", "m");
    std::string seen;
    // The hook captures seen by reference, so it must not be called after this test has returned.
    PlovyTrackHelp::SetTrackEvent([&](const std::string& module, const std::string& action, const std::string& code,
                                      const std::string& message) {
        seen = module + "|" + action + "|" + code + "|" + message;
        if (action == "boom") throw std::logic_error("bad hook");
    });
    PlovyTrackHelp::Track("PlovyMail", "send", "0-200-0", "ok");
    EXPECT_EQ(seen, "PlovyMail|send|0-200-0|ok");
    // The exception thrown by the hook must not leave Track; it ends up in the log with its type
    // and text.
    PlovyTrackHelp::Track("PlovyMail", "boom", "", "");
    EXPECT_TRUE(log->Contains("[PlovyLog][Track]: std::logic_error: bad hook "));
}
