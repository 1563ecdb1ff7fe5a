// `vor` moves the legacy preference keys of an old install into a new session record at start-up,
// once: the record holds the scenario's id and the party's ids, and a second start migrates nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RunVor.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/ExternalProgram.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMigrating = "Migrating save data out of PlayerPrefs...";

/// The members of the stream's "GameDataModel" object by name, as nrbf-dump prints them.
nlohmann::json SessionMembers(const fs::path& file, const fs::path& scratch) {
    const fs::path out = scratch / "dump.json";
    // A failed dump gives null, while a dump without the wanted object gives an empty object.
    if (RunProgram({NRBF_DUMP, file.string()}, out) != 0) return nullptr;
    // With exceptions off, malformed text parses to a discarded value, which the object check
    // below turns into an empty result.
    const auto dump = nlohmann::json::parse(ReadFile(out), nullptr, false);
    nlohmann::json members = nlohmann::json::object();
    if (!dump.is_object() || !dump.contains("objects")) return members;
    // Values stay in the dump's own form: a number is plain, but a string is an object holding
    // "string", which is why the test reads the two differently.
    for (const auto& object : dump["objects"])
        if (object.value("class", "") == "GameDataModel")
            for (const auto& m : object["members"]) members[m.value("name", "")] = m["value"];
    return members;
}

// Both starts share one data folder, so what the first leaves there is the only thing that can
// make the second behave differently.
TEST(SaveDataUpgradeEndToEnd, TheLegacyKeysOfAnOldInstallBecomeTheSessionRecordOnce) {
    engine::testing::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    auto pref = [](const char* value) { return nlohmann::json{{"type", "string"}, {"value", value}}; };
    // The temporary stream closes at the end of this statement, so the preferences are fully on
    // disk before the program starts.
    std::ofstream(data / "prefs.json") << nlohmann::json{
        {"values",
         {{"PREF_KEY_SCENARIO", pref("SCENARIO_GREYHALLOW")},
          {"PREF_KEY_SCENARIO_VARIANT", pref("Greyhallow_v1")},
          {"PREF_KEY_INVESTIGATORS", pref("INVESTIGATOR_JUNE_HOLLIS,INVESTIGATOR_MARA_VELL")}}}}
                                              .dump();

    auto first = RunVor({"--frames", "300", "--data-dir", data.string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(kMigrating), std::string::npos) << first.output;
    EXPECT_TRUE(UnexpectedErrors(first.output).empty()) << first.output;
    const fs::path record = data / "SavedGame" / "GameData.dat";
    ASSERT_TRUE(fs::exists(record));
    const auto members = SessionMembers(record, dir.path());
    // The null default makes a missing member fail the comparison instead of throwing.
    EXPECT_EQ(members.value("ScenarioId", nlohmann::json()), 1) << members.dump();
    // The two names become ids in one comma-separated string; comparing it whole also fixes their
    // order, June Hollis's and Mara Vell's entries giving "3,1".
    EXPECT_EQ(members["InvestigatorIds"].value("string", ""), "3,1") << members.dump();
    EXPECT_EQ(members["VariantName"].value("string", ""), "Greyhallow_v1") << members.dump();

    auto second = RunVor({"--frames", "300", "--data-dir", data.string()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find(kMigrating), std::string::npos) << second.output;
    // Shows that the second start did get through the upgrade step, so the absent migration
    // message means nothing was migrated, not that the run ended too early.
    EXPECT_NE(second.output.find("Start-up: save data upgraded"), std::string::npos) << second.output;
}

}  // namespace
}  // namespace vor::test
