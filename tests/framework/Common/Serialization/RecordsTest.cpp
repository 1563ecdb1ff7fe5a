// The stream layout of the save's records (class names, members in order, subclasses' own members
// first) and the save's time stamps.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>

#include "SaveFixture.h"
#include "framework/Common/Serialization/SaveTicks.h"
#include "session/Vor/GameDataModel.h"

namespace Qor::Tests {
namespace {

namespace nrbf = engine::nrbf;
using Common::GameSerializer;
using Members = std::vector<std::string>;

/// Class name -> member names, of every class record in the stream of `root`.
template <class T>
std::map<std::string, Members> LayoutsOf(const T& root) {
    nrbf::Formatter formatter;
    // A root record reaches its nodes through pointers to SavedNode, so the derived TestSavedNode
    // has to be registered beside the root type before the graph is built.
    formatter.add<T>().template add<TestSavedNode>();
    auto graph = formatter.toGraph(root);
    // EXPECT is used because ASSERT cannot return from a function with a result. A failed graph
    // gives an empty map, on which the callers' lookups then fail.
    EXPECT_TRUE(graph.ok());
    std::map<std::string, Members> out;
    if (graph.ok())
        for (const nrbf::ClassLayout& layout : graph->layouts) out[layout.name] = layout.memberNames;
    return out;
}

TEST(SaveRecordsTest, RecordsAreWrittenUnderTheirFullNamesWithTheirMembersInOrder) {
    GameSerializer::SerializedGame game;
    auto machine = std::make_shared<Common::SavedFsm>();
    // Each list gets one element, since only classes with a record in the graph contribute a
    // layout.
    machine->BoolVars = {std::make_shared<Common::SavedFsmBool>()};
    machine->IntVars = {std::make_shared<Common::SavedFsmInt>()};
    machine->StringVars = {std::make_shared<Common::SavedFsmString>()};
    game.FSMSaveData["Board/Scenario"] = {machine};
    game.NodeSaveData["Board/Hall"] = std::make_shared<TestSavedNode>();
    game.TileSaveData["Board/T1"] = std::make_shared<Common::SavedTile>();
    const auto layouts = LayoutsOf(game);

    // Members declared by a derived record come before inherited ones: MonsterId precedes the
    // SavedNode members, and Value precedes Name. SavedTile has a Name in memory, but its stream
    // layout holds none.
    const std::map<std::string, Members> expected = {
        {"Qor.Common.GameSerializer+SerializedGame",
         {"SaveGUID", "Timestamp", "FSMSaveData", "NodeSaveData", "TileSaveData", "GlobalVariables", "ScenarioName",
          "GameSpecificData"}},
        {"Qor.Common.SavedFsm", {"Name", "ActiveStateName", "ActiveStateIndex", "BoolVars", "IntVars", "StringVars"}},
        {"Qor.Common.SavedFsmBool", {"Value", "Name"}},
        {"Qor.Common.SavedFsmInt", {"Value", "Name"}},
        {"Qor.Common.SavedFsmString", {"Value", "Name"}},
        {"Qor.Tests.TestSavedNode",
         {"MonsterId", "Name", "Visible", "Highlighted", "WorldX", "WorldY", "WorldZ", "HasBeenRevealed"}},
        {"Qor.Common.SavedTile",
         {"Visible", "WorldPosX", "WorldPosY", "WorldPosZ", "WorldRotX", "WorldRotY", "WorldRotZ", "WorldRotW"}},
    };
    // Only the listed classes are compared, so further layouts in the stream do not fail the test.
    for (const auto& [name, members] : expected) {
        SCOPED_TRACE(name);
        auto it = layouts.find(name);
        ASSERT_NE(it, layouts.end());
        EXPECT_EQ(it->second, members);
    }

    // The session record is a root of its own, and its class name carries no namespace prefix.
    const auto session = LayoutsOf(GameDataModel{});
    ASSERT_TRUE(session.count("GameDataModel"));
    EXPECT_EQ(session.at("GameDataModel"), (Members{"Round", "TotalThreat", "UnspentThreat", "IsSavedGame", "IsDebugGame",
                                                    "ScenarioId", "VariantName", "InvestigatorIds", "ClientVersion"}));
}

TEST(SaveRecordsTest, ANewRootRecordHasTheSlotIdentityAndEmptyGroups) {
    const GameSerializer::SerializedGame game;
    EXPECT_EQ(game.SaveGUID, "0000000000000000000000000000001");
    EXPECT_EQ(game.Timestamp, 0);
    EXPECT_EQ(game.ScenarioName, "");
    // This is an ASSERT because the next lines dereference the pointer. The default Name there is
    // absent, unlike ScenarioName above, which is present but empty.
    ASSERT_NE(game.GlobalVariables, nullptr);
    EXPECT_FALSE(game.GlobalVariables->Name.has_value());
    EXPECT_EQ(game.GlobalVariables->ActiveStateIndex, 0);
    EXPECT_TRUE(game.GameSpecificData.empty());
}

/// Sets the time zone for one test.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer that getenv
        // returned. The tzset call makes the C library take up the new zone.
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, in which case the destructor removes the variable instead
    // of restoring a value.
    std::optional<std::string> previous_;
};

TEST(SaveTicksTest, TimeStampsAreTicksOfLocalTime) {
    using namespace std::chrono;
    // A tick is 100 ns, so a day has 864,000,000,000 of them. From 0001-01-01 to this date are
    // 739,981 days, and their product is this constant.
    constexpr std::int64_t kNewYear2027 = 639'343'584'000'000'000;  // DateTime(2027, 1, 1).Ticks
    constexpr std::int64_t kHour = 36'000'000'000;
    const sys_days newYear{year{2027} / 1 / 1};
    {
        TimeZone utc("UTC");
        EXPECT_EQ(Common::LocalTicks(newYear), kNewYear2027);
        // 1500 ms are 15,000,000 ticks and 3 us are 30, so fractions of a second must survive the
        // conversion.
        EXPECT_EQ(Common::LocalTicks(newYear + 1500ms + 3us), kNewYear2027 + 15'000'030);
    }
    {
        // POSIX zone strings give the offset to add to local time to reach UTC, hence the minus
        // sign for a zone east of it. Midnight UTC is 02:00 here, which adds 72,000,000,000 ticks.
        TimeZone east("ABC-2");  // two hours ahead of UTC
        EXPECT_EQ(Common::LocalTicks(newYear), kNewYear2027 + 2 * kHour);
    }
}

}  // namespace
}  // namespace Qor::Tests
