/*
 * Covers the logger's line format, severity mapping and level filtering, and the tester that
 * reports failed conditions through it. Log lines are captured from the engine log and compared
 * after their time stamp is cut off, save in the one test that checks the stamp itself. Logger
 * settings, the toast presenter and the failure handler are static, so tests set the ones they
 * depend on and the fixtures clear up after them. The tester's fixture builds on the logger's and
 * adds a running application and a list of toasts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>

#include "services/foundation/Foundation/VelmTester.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;
using Severity = VelmLogger::Severity;
using velm_test::Body;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    // This first line draws out the logger's own announcement before the test body runs. Lines()
    // leaves both out, so tests can count exactly the lines they caused.
    void SetUp() override { VelmLogger::Info("Warmup", std::string_view("announce the logger first")); }
    std::vector<engine::LogEntry> Lines() const {
        std::vector<engine::LogEntry> out;
        for (auto& e : log.entries())
            if (e.message.find("announce the logger") == std::string::npos &&
                e.message.find("[VelmLogger] VelmLogger initialized") == std::string::npos)
                out.push_back(e);
        return out;
    }
    // Members are built in this order and destroyed in reverse, so the capture ends before the
    // guard does.
    velm_test::LoggerGuard guard;
    engine::testing::LogCapture log;
};

// Turns a stamp such as 2027-01-01T10:00:00.1234567Z into a time point. strptime reads up to the
// whole seconds and the fraction is added separately. timegm takes the fields as UTC, where mktime
// would shift them by the local time zone.
std::chrono::system_clock::time_point ParseUtc(const std::string& stamp) {
    std::tm tm{};
    strptime(stamp.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
    // The point is at index 19 and the seven digits start at 20. They count steps of 100
    // nanoseconds, so 1234567 becomes 123456700 ns.
    const long ticks = std::stol(stamp.substr(20, 7));
    return std::chrono::system_clock::from_time_t(timegm(&tm)) + std::chrono::nanoseconds(ticks * 100);
}

TEST_F(LoggerTest, LineCarriesUtcTimeSeverityModuleMessageAndExtrasAsJson) {
    const auto before = std::chrono::system_clock::now();
    VelmLogger::Info("OAuthGate", std::string_view("Request sent"),
                     ExtraInfo{{"scope", "public"}, {"ids", {1, 2}}, {"ok", true}});
    const auto after = std::chrono::system_clock::now();

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].type, LogType::Log);
    std::smatch m;
    // Group 1 is the stamp with exactly seven fraction digits and a closing Z, group 2 the rest of
    // the line.
    const std::regex form(R"(^\[(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7}Z)\](.*)$)");
    ASSERT_TRUE(std::regex_match(lines[0].message, m, form)) << lines[0].message;
    // The extras keep the order in which they were given; sorted by name, "ids" would come first.
    EXPECT_EQ(m[2].str(), R"([Info][OAuthGate] Request sent {"scope":"public","ids":[1,2],"ok":true})");
    const auto stamp = ParseUtc(m[1].str());
    // The stamp has only 100 ns steps, so it can lie slightly before the time it was taken. A
    // fraction of 123456789 ns would be written as 1234567, which is 89 ns less. The lower bound
    // is therefore loosened, while the upper one needs no slack.
    EXPECT_GE(stamp,
              std::chrono::time_point_cast<std::chrono::microseconds>(before) - std::chrono::microseconds(1));
    EXPECT_LE(stamp, after);
}

TEST_F(LoggerTest, EmptyExtrasAddNothingNotEvenTheBlank) {
    // An empty object must read the same as no extras at all: no "{}" and no blank at the end.
    VelmLogger::Warning("M", std::string_view("plain"), ExtraInfo::object());
    VelmLogger::Warning("M", std::string_view("none"));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Body(lines[0].message), "[Warning][M] plain");
    EXPECT_EQ(Body(lines[1].message), "[Warning][M] none");
}

TEST_F(LoggerTest, SeveritiesReachTheEngineLogAsTheirKind) {
    struct Case {
        Severity severity;
        bool testMode;
        LogType expected;
    };
    // Test mode lowers Error and Fatal to engine warnings and leaves Warning as it is. Notice is
    // already a warning without it.
    const Case cases[] = {
        {Severity::Trace, false, LogType::Log},       {Severity::Debug, false, LogType::Log},
        {Severity::Info, false, LogType::Log},        {Severity::Notice, false, LogType::Warning},
        {Severity::Warning, false, LogType::Warning}, {Severity::Error, false, LogType::Error},
        {Severity::Fatal, false, LogType::Error},     {Severity::Error, true, LogType::Warning},
        {Severity::Fatal, true, LogType::Warning},    {Severity::Warning, true, LogType::Warning},
    };
    for (const Case& c : cases) {
        log.Clear();
        VelmLogger::SetEnableTestMode(c.testMode);
        VelmLogger::Log(c.severity, "Mod", std::string_view("text"));
        auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << VelmLogger::SeverityName(c.severity);
        EXPECT_EQ(lines[0].type, c.expected)
            << VelmLogger::SeverityName(c.severity) << " test mode " << c.testMode;
        // The text still names the original severity, so an Error sent as a warning in test mode
        // reads [Error].
        EXPECT_EQ(Body(lines[0].message),
                  std::string("[") + VelmLogger::SeverityName(c.severity) + "][Mod] text");
    }
}

TEST_F(LoggerTest, ThreadsStartAtTheBuildsLevelAndTheGlobalLevelOverridesThem) {
    // With no global level in force, the level of each thread decides what is written.
    VelmLogger::SetGlobalLogLevel(std::nullopt);
    VelmLogger::SetIsDebugBuild(false);  // a release build: new threads start at Warning
    bool lazyRan = false;
    // The level a thread starts with is what is checked, so a new thread is made after each change
    // of the build flag. Joining it first means the flag and lazyRan are not touched by two
    // threads at once.
    std::thread([&] {
        EXPECT_EQ(VelmLogger::ThreadLogLevel(), Severity::Warning);
        VelmLogger::Info("T", std::string_view("hidden info"));
        // A message given as a callable is built only if its line will be written, so a filtered
        // call costs no string.
        VelmLogger::Debug("T", [&] {
            lazyRan = true;
            return std::string("hidden lazy");
        });
        VelmLogger::Warning("T", std::string_view("shown warning"));
        // The global Trace level wins over this thread's Warning. Once it is cleared the thread is
        // back at Warning, and the next Info line is dropped.
        VelmLogger::SetGlobalLogLevel(Severity::Trace);
        VelmLogger::Trace("T", std::string_view("shown trace"));
        VelmLogger::SetGlobalLogLevel(std::nullopt);
        VelmLogger::Info("T", std::string_view("hidden again"));
    }).join();
    VelmLogger::SetIsDebugBuild(true);
    std::thread([] {
        EXPECT_EQ(VelmLogger::ThreadLogLevel(), Severity::Debug);
        VelmLogger::Debug("T", std::string_view("debug build debug"));
    }).join();

    EXPECT_FALSE(lazyRan);
    std::vector<std::string> bodies;
    for (auto& e : Lines()) bodies.push_back(Body(e.message));
    EXPECT_EQ(bodies, (std::vector<std::string>{"[Warning][T] shown warning", "[Trace][T] shown trace",
                                                "[Debug][T] debug build debug"}));
}

TEST_F(LoggerTest, ThreadLevelIsPrivateToItsThread) {
    VelmLogger::SetGlobalLogLevel(std::nullopt);
    // This thread is set to Error and the worker to Trace. If the level were shared, the worker's
    // call would let the warning below through.
    VelmLogger::SetThreadLogLevel(Severity::Error);
    std::thread([] {
        VelmLogger::SetThreadLogLevel(Severity::Trace);
        VelmLogger::Trace("Worker", std::string_view("written"));
    }).join();
    VelmLogger::Warning("Main", std::string_view("filtered"));
    EXPECT_EQ(VelmLogger::LogLevel(), Severity::Error);
    // The main thread goes on to run other tests, so its level is put back to the one the build
    // starts with.
    VelmLogger::SetThreadLogLevel(VelmLogger::IsDebugBuild() ? Severity::Debug : Severity::Warning);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Body(lines[0].message), "[Trace][Worker] written");
}

TEST_F(LoggerTest, ExceptionsAreLoggedWithTypeMessageAndNestedCause) {
    try {
        try {
            throw std::out_of_range("index 7");
        } catch (...) {
            // throw_with_nested attaches the exception being handled at that moment, so it has to
            // be called inside the catch block.
            std::throw_with_nested(std::runtime_error("lookup failed"));
        }
    } catch (const std::exception& e) {
        VelmLogger::LogException(e, "Endpoint", Severity::Error);
    }
    VelmLogger::LogException(std::logic_error("plain"), "Endpoint", Severity::Warning);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string body = Body(lines[0].message);
    const std::string prefix = "[Error][Endpoint] Inner Exception ";
    ASSERT_EQ(body.rfind(prefix, 0), 0u) << body;
    const auto extra = ExtraInfo::parse(body.substr(prefix.size()));
    std::vector<std::string> keys;
    for (auto& [k, v] : extra.items()) keys.push_back(k);
    // The order of the keys is part of the check, which is why they are collected into a vector.
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "message", "inner_type", "inner_message", "stack"}));
    // throw_with_nested throws an unnamed type derived from runtime_error, so the logged type name
    // can only be expected to contain "runtime_error".
    EXPECT_NE(extra["type"].get<std::string>().find("runtime_error"), std::string::npos);
    EXPECT_EQ(extra["message"], "lookup failed");
    EXPECT_EQ(extra["inner_type"], "std::out_of_range");
    EXPECT_EQ(extra["inner_message"], "index 7");
    const std::string plain = Body(lines[1].message);
    // Without a nested cause both inner fields are still written, as null, so the set of keys does
    // not depend on the exception.
    EXPECT_NE(plain.find(R"("inner_type":null,"inner_message":null)"), std::string::npos) << plain;
}

// --- the tester ---

class TesterTest : public LoggerTest {
protected:
    // This override replaces the base version, so the base has to be called for its warm-up line.
    // The presenter captures this fixture.
    void SetUp() override {
        LoggerTest::SetUp();
        VelmTester::SetToastPresenter([this](const std::string& title, const std::string& text) {
            toasts.push_back(title + ": " + text);
        });
    }
    // Both callbacks are static and may refer to this fixture or to a test's local variables, so
    // they are removed before those could be used after their end.
    void TearDown() override {
        VelmTester::SetToastPresenter(nullptr);
        VelmTester::SetFailedConditionHandler(nullptr);
    }
    engine::testing::HeadlessWorld world;  // "the application is running"
    std::vector<std::string> toasts;
};

TEST_F(TesterTest, PassingTestCallsNoHandlerAndEvaluatesNoMessage) {
    bool evaluated = false;
    // The result is the condition itself. A passing check returns before its message is built,
    // even at Fatal.
    EXPECT_TRUE(VelmTester::Test(true, Severity::Fatal, "M", [&] {
        evaluated = true;
        return std::string("never");
    }));
    EXPECT_FALSE(evaluated);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(TesterTest, FailedChecksByDefaultHandlerFollowTheirSeverity) {
    // Toasts appear only in a debug build, so the flag is set here and not left to the build's
    // default.
    VelmLogger::SetIsDebugBuild(true);
    struct Case {
        Severity severity;
        LogType logType;
        bool toast;
    };
    // Fatal is not in the table because the default handler throws for it, which would end the
    // loop.
    const Case cases[] = {{Severity::Trace, LogType::Log, false},
                          {Severity::Warning, LogType::Warning, false},
                          {Severity::Error, LogType::Error, true}};
    for (const Case& c : cases) {
        log.Clear();
        toasts.clear();
        // The code 3 is joined to the module, giving "TableView-3" in the log line and in the
        // toast's title.
        EXPECT_FALSE(VelmTester::Test(false, c.severity, "TableView", std::string_view("bad row"), 3));
        auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].type, c.logType);
        EXPECT_EQ(Body(lines[0].message),
                  std::string("[") + VelmLogger::SeverityName(c.severity) + "][TableView-3] bad row");
        EXPECT_EQ(toasts.size(), c.toast ? 1u : 0u) << VelmLogger::SeverityName(c.severity);
    }
    // The list is emptied at the start of each round, so only the toast of the last case, Error,
    // is left.
    EXPECT_EQ(toasts, (std::vector<std::string>{"TableView-3: bad row"}));
}

TEST_F(TesterTest, FatalReportLogsThenThrowsModuleDashMessage) {
    try {
        VelmTester::ReportFatal("M", "boom");
        // Reached only if ReportFatal returns, which the default handler must not let happen.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "M - boom");
    }
    // The line is in the log although the call threw, so the report was written before the
    // exception left.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Body(lines[0].message), "[Fatal][M] boom");
}

TEST_F(TesterTest, ReleaseBuildShowsNoToast) {
    VelmLogger::SetIsDebugBuild(false);
    VelmTester::ReportError("M", "quiet");
    EXPECT_TRUE(toasts.empty());
    // Only the toast is held back in a release build; the log line is still written.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(TesterTest, ReplacementHandlerReceivesTheFailure) {
    std::vector<std::string> seen;
    VelmTester::SetFailedConditionHandler(
        [&](Severity s, const std::string& module, const std::string& message, std::optional<int> code) {
            seen.push_back(std::string(VelmLogger::SeverityName(s)) + "|" + module + "|" + message + "|" +
                           (code ? std::to_string(*code) : "none"));
        });
    // The handler gets the finished text of the callable, and an empty code when the caller gave
    // none.
    EXPECT_FALSE(VelmTester::Test(false, Severity::Notice, "A", [] { return std::string("lazy"); }));
    VelmTester::ReportFatal("B", "no throw here", 9);  // the replacement decides: it does not throw
    EXPECT_EQ(seen, (std::vector<std::string>{"Notice|A|lazy|none", "Fatal|B|no throw here|9"}));
    // A replacement handler takes over logging as well, so no line is written unless it writes one
    // itself.
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
