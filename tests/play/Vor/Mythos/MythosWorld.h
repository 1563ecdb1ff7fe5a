/*
 * Builds the world the mythos tests run in: it splices test records into the text of the real
 * database, parses the result and makes it the current database, then writes a template into a
 * private copy of the resource root. All this happens in the constructor, before a test calls
 * StartNewGame, so the game starts from the grown data. The helpers then look up events by record
 * name, fill the draw pile by hand and turn piles into ids for comparison. They reach the database
 * and the deck through the global managers, the same ones the game uses.
 */
#pragma once
// The sample scenario's game with a content database grown by test mythos events (type
// "MythosType_Harvest" unless said otherwise, ids from 101), a blacklisted one, a type the
// scenario does not name, and a template for drawn events that holds until it hears "DONE".

#include <fstream>
#include <string>

#include "engine/core/Files.h"
#include "engine/fsm/Fsm.h"
#include "play/GraphActions/FlowActionTypes.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/MythosEventModel.h"
#include "tests/play/Vor/Monsters/MonsterWorld.h"

namespace mythos_test {

// The last entry ends in a comma too, because the text goes in front of entries already in the
// list. The rows from T_TotalThreat to T_Item all cost 4, so at aggression 4 only their own
// requirement can refuse them.
inline constexpr const char* kTestEvents = R"(
    {"name": "T_Cost3", "_id": 101, "Name": "Cost 3", "Type": "MythosType_Harvest", "ThreatCost": 3},
    {"name": "T_Cost4", "_id": 102, "Name": "Cost 4", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "_mythosEventLogic": "Templates/MythosTests/Hold"},
    {"name": "T_Cost5", "_id": 103, "Name": "Cost 5", "Type": "MythosType_Harvest", "ThreatCost": 5},
    {"name": "T_Cost6", "_id": 104, "Name": "Cost 6", "Type": "MythosType_Harvest", "ThreatCost": 6},
    {"name": "T_Negative", "_id": 105, "Name": "Negative", "Type": "MythosType_Harvest", "ThreatCost": -2},
    {"name": "T_TotalThreat", "_id": 106, "Name": "Total threat", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "RequiredTotalThreat": 5},
    {"name": "T_Round", "_id": 107, "Name": "Round", "Type": "MythosType_Harvest", "ThreatCost": 4, "RequiredRound": 3},
    {"name": "T_RoomCount", "_id": 108, "Name": "Room count", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "MinimumRoomCount": 1},
    {"name": "T_Cellar", "_id": 109, "Name": "Cellar", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "_requiredRooms": ["Room_Cellar"]},
    {"name": "T_Flag", "_id": 110, "Name": "Flag", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "_requiredFlagNames": ["IsHorrorStep"]},
    {"name": "T_Monster", "_id": 111, "Name": "Monster", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "_requiredMonsters": ["Monster_Blightcrow"]},
    {"name": "T_FreeCopy", "_id": 112, "Name": "Free copy", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "_requiredAvailableMonsterInCollection": "Monster_RootHusk"},
    {"name": "T_Item", "_id": 113, "Name": "Item", "Type": "MythosType_Harvest", "ThreatCost": 4,
     "_requiredItems": ["Item_Shotgun"]},
    {"name": "T_Banned", "_id": 114, "Name": "Banned", "Type": "MythosType_Harvest", "ThreatCost": 1},
    {"name": "T_Extra", "_id": 115, "Name": "Extra", "Type": "MythosType_Extra", "ThreatCost": 1},
    {"name": "T_PassiveLate", "_id": 116, "Name": "Passive late", "Type": "MythosType_Harvest", "ThreatCost": 1,
     "RequiredRound": 9},
)";

class MythosWorld : public montest::MonsterWorld {
protected:
    MythosWorld() {
        RegisterFlowActionTypes();
        std::string text = engine::files::ReadText(VOR_SOURCE_DIR "/resources/Database/VorDatabase.json").value();
        Insert(text, "\"_mythosEvents\": [", kTestEvents);
        Insert(text, "\"_mythosEventTypes\": [", R"({"name": "MythosType_Extra"},)");
        // The longer text, with both type names, finds the scenario's list and not the list of
        // type records grown just above. The blacklist goes in after the comma and becomes the
        // next field of that scenario, so names and spacing must match the file exactly.
        Insert(text, "\"_mythosEventTypes\": [\"MythosType_Harvest\", \"MythosType_Blight\"],",
               R"("_blacklistedMythosEvents": ["T_Banned"],)");
        auto db = VorDatabase::FromText(text, "TestDatabase.json");
        EXPECT_TRUE(db.ok()) << (db ? "" : db.error().message);
        VorDBManager::Reset();
        VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));

        UseTestTemplates();
        // Needs the root made by UseTestTemplates. Templates is a real folder there with links
        // inside, so Hold.json lands in the test's data folder and not among the source resources.
        std::filesystem::create_directories(resources() / "Templates" / "MythosTests");
        // Waits for "BEGIN_MYTHOS", then holds; "REFUND" gives its cost back, "DONE" ends it.
        std::ofstream(resources() / "Templates" / "MythosTests" / "Hold.json") << R"({"type": "MachineTemplate", "machine": {
          "name": "Hold", "states": [
            {"name": "Waiting", "transitions": [{"event": "BEGIN_MYTHOS", "to": "Run"}]},
            {"name": "Run", "transitions": [{"event": "REFUND", "to": "Refund"}, {"event": "DONE", "to": "End"}]},
            {"name": "Refund", "actions": [{"type": "RefundThreat"}], "transitions": [{"event": "FINISHED", "to": "Run"}]},
            {"name": "End", "actions": [{"type": "FinishMythosEvent"}]}]}})";
    }

    std::filesystem::path resources() const { return world.dataDir() / "resources"; }

    static MythosEventModel* Event(const char* name) { return Record(VorDBManager::DB()->MythosEvents(), name); }
    static MythosEventDeckManager* Deck() { return Vor_MythosManager::Instance()->MythosDeck.get(); }
    /// The deck holds exactly these events in its draw pile, in this order.
    static void DeckOf(std::initializer_list<const char*> names) {
        // The cards go in without blacklist or validity checks, so a test can also draw from
        // events that a new deck would keep out of this pile.
        Deck()->MythosEventDeck().ClearDeck();
        for (const char* n : names) Deck()->MythosEventDeck().drawCards.AddCard(Event(n));
    }
    static std::vector<int> Ids(const std::vector<MythosEventModel*>& pile) {
        std::vector<int> ids;
        // A null card shows up as -1 instead of vanishing, so it fails a comparison of ids.
        for (const MythosEventModel* e : pile) ids.push_back(e ? e->Id() : -1);
        return ids;
    }

private:
    static void Insert(std::string& text, const std::string& after, const std::string& what) {
        const auto at = text.find(after);
        // Without this stop, npos plus the length of `after` would wrap round to a small index and
        // the text would go in at the wrong place. A failure leaves only this function; the
        // constructor goes on with the text unchanged.
        ASSERT_NE(at, std::string::npos) << after;
        text.insert(at + after.size(), what);
    }
};

}  // namespace mythos_test
