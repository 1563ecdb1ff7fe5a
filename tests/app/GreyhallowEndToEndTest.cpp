// The sample scenario through `vor` itself, on the fixed step and scripted taps, from an empty data
// folder: a new game through the wizard into round 2 by way of a Mythos phase, saved and quit, then
// continued and at once saved again, which writes the same save; a saved game continued in French
// to the message log, the press's lock and the win; a new game lost by choice. The screenshots at
// the key points match their golden images: none of them shows a random insert or a drawn event.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunVor.h"
#include "engine/render/Image.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/support/ExternalProgram.h"
#include "tests/support/Golden.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kScripts = VOR_TEST_DATA "/scripts/";
const fs::path kGolden = VOR_TEST_DATA "/golden";
constexpr double kStep = 0.1;

/// A save stream as the tree nrbf-dump's object graph stands for: an object is its members by name,
/// an array its elements, a dictionary its values by key; the time stamps are left out and the
/// rooms come as a set (sorted), as neither says anything about the game.
class SaveTree {
public:
    explicit SaveTree(const json& dump) {
        if (!dump.is_object() || !dump.contains("objects")) return;
        for (const json& o : dump.at("objects")) objects_[o.value("id", 0LL)] = &o;
        const auto root = objects_.find(dump.value("root", 0LL));
        if (root != objects_.end()) tree = Object(*root->second, 0);
    }
    json tree;

private:
    json Value(const json& v, int depth) const {
        if (!v.is_object()) return v;
        if (v.contains("string")) return v["string"];
        const auto it = objects_.find(v.value("$ref", 0LL));
        return it == objects_.end() || depth > 64 ? json() : Object(*it->second, depth + 1);
    }
    json Object(const json& o, int depth) const {
        if (o.contains("string")) return o["string"];
        if (o.contains("elements")) {
            json out = json::array();
            for (const json& e : o["elements"]) out.push_back(Value(e, depth));
            return out;
        }
        json out = json::object();
        for (const json& m : o.value("members", json::array())) {
            const std::string name = m.value("name", "");
            if (name == "Timestamp") continue;
            out[name] = Value(m["value"], depth);
            if (name == "RoomData" && out[name].is_array()) std::sort(out[name].begin(), out[name].end());
        }
        if (o.value("class", "").starts_with("System.Collections.Generic.Dictionary")) {
            json byKey = json::object();
            for (const json& pair : out.value("KeyValuePairs", json::array()))
                if (pair.is_object()) byKey[pair.value("key", json()).dump()] = pair.value("value", json());
            return byKey;
        }
        return out;
    }
    std::map<long long, const json*> objects_;
};

class GreyhallowEndToEnd : public ::testing::Test {
protected:
    fs::path data() const { return dir.path() / "data"; }
    fs::path saved() const { return data() / "SavedGame"; }
    fs::path shots() const { return dir.path() / "shots"; }

    /// Runs `vor` on the data folder for `seconds` of the fixed step with the scripts played one
    /// after the other (their times counted from the start); "$SHOTS" in them is the shots folder.
    RunResult Run(const std::string& name, double seconds, const std::vector<std::string>& scripts) {
        std::string text;
        for (const std::string& s : scripts) text += ReadFile(kScripts + s);
        for (std::size_t at = text.find("$SHOTS"); at != std::string::npos; at = text.find("$SHOTS", at))
            text.replace(at, 6, shots().string());
        fs::create_directories(shots());
        const fs::path script = dir.path() / (name + ".txt");
        std::ofstream(script) << text;
        auto run = RunVor({"--data-dir", data().string(), "--step", std::to_string(kStep), "--frames",
                           std::to_string(static_cast<int>(seconds / kStep)), "--input-script", script.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(UnexpectedErrors(run.output).empty()) << run.output;
        return run;
    }
    /// The screenshot `name`, or only its part from (x0, y0) to (x1, y1), against its golden image.
    void ExpectShot(const std::string& name, int x0 = 0, int y0 = 0, int x1 = 1280, int y1 = 720) {
        auto image = engine::LoadImageFile(shots() / (name + ".png"));
        ASSERT_TRUE(image) << name << ": " << image.error().message;
        engine::Image part = engine::Image::Filled(x1 - x0, y1 - y0, {});
        for (int y = y0; y < std::min(y1, image->height); ++y)
            for (int x = x0; x < std::min(x1, image->width); ++x) part.Set(x - x0, y - y0, image->At(x, y));
        vor_test::ExpectMatchesGolden(part, kGolden / ("greyhallow-" + name + ".png"));
    }
    /// The title screen's buttons, the last screenshot of a run that ends there: its camera drifts,
    /// so only the New Game button is compared.
    void ExpectTitle(const std::string& name) { ExpectShot(name, 484, 304, 796, 360); }
    /// A stream of the save as its tree.
    json Tree(const fs::path& stream) {
        const fs::path out = dir.path() / "dump.json";
        if (RunProgram({NRBF_DUMP, stream.string()}, out) != 0) return "unreadable: " + stream.string();
        return SaveTree(json::parse(ReadFile(out), nullptr, false)).tree;
    }
    bool SaveFilesExist() const { return fs::exists(saved() / "GameData.dat") || fs::exists(saved() / "Vor_SaveGame"); }

    engine::testing::TempDir dir;
};

TEST_F(GreyhallowEndToEnd, ANewGameIntoRoundTwoIsSavedAndAContinueSavedAtOnceWritesTheSameSave) {
    auto first = Run("round-two", 162, {"title-new-game.txt", "greyhallow-round-two.txt"});
    EXPECT_TRUE(InOrder(first.output, {"New game: Scenario_Greyhallow (Scenario), variant Greyhallow_v1",
                                       "Cutscene GHO_Prologue plays", "Game started: a new game",
                                       "Game saved; back to the title screen"}));
    ExpectShot("first-message");
    ExpectShot("round-two-drawer");
    const json game = Tree(saved() / "Vor_SaveGame");
    json session = Tree(saved() / "GameData.dat");
    const std::string log = ReadFile(saved() / "Log");
    ASSERT_TRUE(game.is_object()) << game;
    EXPECT_EQ(game.value("ScenarioName", ""), "Greyhallow Orchard");
    EXPECT_EQ(session.value("Round", 0), 2) << session;
    EXPECT_NE(log.find("GHO_SCARECROW_ATTACK"), std::string::npos) << "the monster turn is in the log: " << log;

    auto second = Run("continue-save", 52, {"greyhallow-continue-save.txt"});
    EXPECT_TRUE(InOrder(second.output, {"Game started: continuing the saved game", "Game saved; back to the title screen"}));
    EXPECT_EQ(Tree(saved() / "Vor_SaveGame"), game) << "the continued game saves what it loaded";
    const json again = Tree(saved() / "GameData.dat");
    EXPECT_EQ(session.value("IsSavedGame", true), false);
    EXPECT_EQ(again.value("IsSavedGame", false), true);
    session["IsSavedGame"] = true;
    EXPECT_EQ(again, session) << "the session record differs in IsSavedGame only";
    EXPECT_EQ(ReadFile(saved() / "Log"), log) << "the message log is unchanged";
}

TEST_F(GreyhallowEndToEnd, ASavedGameContinuedInFrenchShowsItsLogAndIsWonOnceThePressStops) {
    // The save the round-two road writes (see the test above), continued once.
    fs::create_directories(saved());
    fs::copy(VOR_TEST_DATA "/data/greyhallow-round-two", saved(), fs::copy_options::recursive);
    auto run = Run("win", 148, {"greyhallow-win.txt"});
    EXPECT_TRUE(InOrder(run.output, {"Game started: continuing the saved game", "Texts merged: Localization_fr",
                                     "Texts merged: SCENARIO_GREYHALLOW_fr",
                                     "Puzzle Map/Nodes/Search_PressHouse/Puzzle: solved",
                                     "Cutscene GHO_GoodEnding plays"}));
    ExpectShot("log-french");
    ExpectShot("puzzle");
    ExpectShot("win");
    ExpectTitle("win-title");
    EXPECT_FALSE(SaveFilesExist()) << "a won game leaves no save";
}

TEST_F(GreyhallowEndToEnd, ANewGameIsLostByLeavingGreyhallow) {
    auto run = Run("lose", 132, {"title-new-game.txt", "greyhallow-lose.txt"});
    EXPECT_TRUE(InOrder(run.output, {"Game started: a new game", "Cutscene GHO_BadEnding plays"}));
    ExpectShot("lose");
    ExpectTitle("lose-title");
    EXPECT_FALSE(SaveFilesExist()) << "a lost game leaves no save";
}

}  // namespace
}  // namespace vor::test
