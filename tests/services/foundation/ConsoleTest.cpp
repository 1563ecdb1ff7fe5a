/*
 * Checks the in-game console from the single line up to the tab that opens on an error.
 * Item::CreateItem splits a raw line into severity, module and message, and picks the top of its
 * stack trace. A Console keeps such items newest first up to a maximum, and tells a bound view
 * about each change by index. Lines logged while it listens wait until HandleThreadedLogMessages
 * moves them in, so threads may log at any time while the list changes in the thread that makes
 * the pass. The last test runs the whole path through the application root, one frame at a time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "services/foundation/Foundation/Console.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using engine::LogType;
using Item = Console::Item;
using Severity = VelmLogger::Severity;

namespace {

TEST(ConsoleItemTest, LinesAreTakenApart) {
    // An empty module or message means that the line was not in the services' format, which
    // differs from an empty text.
    struct Case {
        std::string line;
        LogType type;
        Severity severity;
        std::optional<std::string> module, message;
    };
    // Where the line names no severity, the host type gives it: Log becomes Debug, Warning stays
    // Warning, Exception and Assert become Error. Three brackets with no text after them do not
    // count as a services line.
    const Case cases[] = {
        // A services line: its own severity, whatever host type carried it; the blank is trimmed.
        {"[2027-01-01T00:00:00.0000000Z][Info][OAuthGate] Request sent", LogType::Error, Severity::Info,
         "OAuthGate", "Request sent"},
        // A plain host warning.
        {"disk almost full", LogType::Warning, Severity::Warning, std::nullopt, std::nullopt},
        // Brackets inside the message (a JSON array) are lost.
        {R"([t][Debug][Rest] Reply {"ids":[1,2]})", LogType::Log, Severity::Debug, "Rest",
         R"(Reply {"ids":1,2})"},
        // Not a severity name: the host type decides.
        {"[a][loud][M] text", LogType::Exception, Severity::Error, "M", "text"},
        {"[a][b][c]", LogType::Log, Severity::Debug, std::nullopt, std::nullopt},
        {"[a][b][c]", LogType::Assert, Severity::Error, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Item item = Item::CreateItem(c.line, "", c.type);
        // The raw line is kept whole, even where the split message has lost its brackets.
        EXPECT_EQ(item.CompleteLogString, c.line);
        EXPECT_EQ(item.Severity, c.severity) << c.line;
        EXPECT_EQ(item.VelmLoggerModule, c.module) << c.line;
        EXPECT_EQ(item.VelmLoggerMessage, c.message) << c.line;
    }
}

TEST(ConsoleItemTest, TopOfStackTraceSkipsTheLoggers) {
    // The names are mangled here, so the loggers have to be recognised inside a longer symbol as
    // well as in the plain form used below.
    const std::string trace =
        "./vor(_ZN10VelmoraNet10Foundation10VelmLogger3LogE+0x1) [0x1]\n"
        "./vor(_ZN6engine3Log5WriteENS_7LogTypeE+0x2) [0x2]\r\n"
        "./vor(_ZN4Game6UpdateEv+0x3) [0x3]\n";
    // \r and \n each end a line, so "\r\n" leaves an empty line, which is outside the loggers.
    EXPECT_EQ(Item::CreateItem("x", trace, LogType::Log).TopOfStackTrace, "");
    // With a bare \n there is no empty line in between, and the first line outside the loggers is
    // found.
    EXPECT_EQ(Item::CreateItem("x", "engine::Log::Write\nGame::Update", LogType::Log).TopOfStackTrace,
              "Game::Update");
    // Nothing but loggers gives no value at all, unlike the empty text above.
    EXPECT_EQ(Item::CreateItem("x", "VelmLogger::Log\nengine::Log::Write", LogType::Log).TopOfStackTrace,
              std::nullopt);
}

class ConsoleTest : public ::testing::Test {
protected:
    // Writes down each call of the view as text, so that a test can compare the kind, the index
    // and the order of the changes in one go.
    void SetUp() override {
        console.Bind([this] { events.push_back("reload"); },
                     [this](int i, const Item& item) {
                         events.push_back("insert " + std::to_string(i) + " " + item.CompleteLogString);
                     },
                     [this](int i, const Item& item) {
                         events.push_back("remove " + std::to_string(i) + " " + item.CompleteLogString);
                     });
    }
    velm_test::ServicesWorld services;
    Console console{3};
    std::vector<std::string> events;
};

TEST_F(ConsoleTest, NewestFirstAndTheOldestDroppedBeyondTheMaximum) {
    for (const char* line : {"one", "two", "three", "four"})
        console.HandleLogMessage({LogType::Log, line, ""});
    // The new line goes in before the oldest goes out, so the list holds four for a moment and the
    // removed index is 3, one past the last valid index of a full list. A view has to apply the
    // two in this order.
    EXPECT_EQ(events, (std::vector<std::string>{"insert 0 one", "insert 0 two", "insert 0 three",
                                                "insert 0 four", "remove 3 one"}));
    ASSERT_EQ(console.Size(), 3);
    EXPECT_EQ(console.ItemAtIndex(0)->CompleteLogString, "four");
    EXPECT_EQ(console.ItemAtIndex(2)->CompleteLogString, "two");
    // An index past the end gives null.
    EXPECT_EQ(console.ItemAtIndex(3), nullptr);
    console.Clear();
    EXPECT_EQ(console.Size(), 0);
    // Clearing is told as one reload, not as a removal for each item.
    EXPECT_EQ(events.back(), "reload");
}

TEST_F(ConsoleTest, LinesFromSeveralThreadsAreMovedEachFrameAndNoneIsLost) {
    constexpr int kThreads = 4, kEach = 300;
    // The threads write 4 * 300 = 1200 lines and the room is 2400, so no line is dropped for lack
    // of space and a missing one was really lost.
    Console big(2 * kThreads * kEach);  // room for other lines (the logger announces itself once)
    big.StartListening();
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop goes on changing it while the
        // workers run.
        workers.emplace_back([&finished, t] {
            for (int i = 0; i < kEach; ++i)
                VelmLogger::Warning("W" + std::to_string(t), std::string_view(std::to_string(i)));
            ++finished;
        });
    }
    int frames = 0;
    // Moves lines in while the workers are still writing, which is the situation under test.
    while (finished.load() < kThreads) {
        big.HandleThreadedLogMessages();  // what the delegate does each frame
        ++frames;
    }
    for (auto& w : workers) w.join();
    // Takes in what was logged after the last pass of the loop; without it the tail could still be
    // waiting.
    big.HandleThreadedLogMessages();
    big.StopListening();

    // Every line arrived; each thread's lines keep their order (newest first in the list).
    std::vector<int> next(kThreads, kEach - 1);
    // The number expected next from each thread. The list runs from newest to oldest, so each
    // starts at 299 and counts down to 0.
    int counted = 0;
    for (int i = 0; i < big.Size(); ++i) {
        const Item* item = big.ItemAtIndex(i);
        // Skips lines that are not from the workers, whose modules are W0 to W3.
        if (!item->VelmLoggerModule || item->VelmLoggerModule->size() != 2 ||
            (*item->VelmLoggerModule)[0] != 'W')
            continue;
        // The digit after the W is the thread: "W2" gives 2.
        const int t = (*item->VelmLoggerModule)[1] - '0';
        EXPECT_EQ(*item->VelmLoggerMessage, std::to_string(next[static_cast<std::size_t>(t)]--));
        EXPECT_EQ(item->Severity, Severity::Warning);
        ++counted;
    }
    EXPECT_EQ(counted, kThreads * kEach);
    EXPECT_GT(frames, 0);
}

TEST_F(ConsoleTest, LinesThatAViewLogsAsItInsertsWaitForTheNextPass) {
    // A view that logs a line for every insert: a pass that also took those would never end. The
    // count is capped here so that such a pass shows as too many items, not as a hang.
    Console big(100);
    big.StartListening();
    int logged = 0;
    // Reloads and removals are of no interest here, so these callbacks stay empty.
    big.Bind(nullptr, [&](int, const Item&) {
        if (logged < 50) engine::Log::Info("from the view " + std::to_string(++logged));
    }, nullptr);
    engine::Log::Info("first");
    big.HandleThreadedLogMessages();
    ASSERT_EQ(big.Size(), 1);
    EXPECT_EQ(big.ItemAtIndex(0)->CompleteLogString, "first");
    // Takes in the one line that the first insert logged. Its own insert logs "from the view 2",
    // which waits in turn, so the size is 2 and not 3.
    big.HandleThreadedLogMessages();
    ASSERT_EQ(big.Size(), 2);
    EXPECT_EQ(big.ItemAtIndex(0)->CompleteLogString, "from the view 1");
    big.StopListening();
}

TEST_F(ConsoleTest, AfterStopListeningLinesAreNoLongerTakenIn) {
    console.StartListening();
    engine::Log::Info("kept");
    // Ends the intake but keeps what is already waiting: "kept" has not been moved in yet and
    // still arrives with the pass below.
    console.StopListening();
    engine::Log::Info("ignored");
    console.HandleThreadedLogMessages();
    ASSERT_EQ(console.Size(), 1);
    EXPECT_EQ(console.ItemAtIndex(0)->CompleteLogString, "kept");
}

TEST_F(ConsoleTest, SevereLinesBringUpTheConsoleTabWhenAskedTo) {
    auto params = std::make_shared<DebugToolsParameters>();
    params->enableConsole = true;
    params->showConsoleOnError = true;
    CoreApplication* root = services.MakeRoot({.debugTools = params});
    auto host = std::make_shared<velm_test::RecordingHost>();
    root->coreApplicationDelegate()->SetDebugContentsHost(host);
    Console* rootConsole = root->coreApplicationDelegate()->console();
    ASSERT_NE(rootConsole, nullptr);
    services.Step();

    VelmLogger::Warning("Net", std::string_view("slow"));
    // Two frames, because an error needs one to show the contents and another to select the tab; a
    // warning must cause neither.
    services.Step(2);
    EXPECT_TRUE(host->calls.empty());

    VelmLogger::Error("Net", std::string_view("down"));
    services.Step();  // moved in: shows the contents
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console"}));
    services.Step();  // a frame later: the console tab
    EXPECT_EQ(host->calls, (std::vector<std::string>{"show+console", "select console"}));
    // The newest item is the line that opened the console.
    EXPECT_EQ(rootConsole->ItemAtIndex(0)->VelmLoggerMessage, "down");
}

}  // namespace
