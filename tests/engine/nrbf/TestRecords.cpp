/*
 * Describes the test records to the formatter, fills one shared Formatter with them and builds the
 * samples that the tests write and compare. Each describe overload ties the name of a stored class
 * or enum to a C++ type and, for classes, stored member names to fields. formatter() registers the
 * records on first use. The sample game holds a cycle of shared pointers on purpose, so whoever
 * creates, copies or reads one has to pass it to release(), in most tests through the Released
 * guard.
 */
#include "TestRecords.h"

namespace Qor::Common {

// The tests register types through a template, which finds these overloads by argument-dependent
// lookup. Each one therefore has to stay in the namespace of its record.
void describe(nrbf::ClassDef<SavedVariable>& c) {
    c.name("Qor.Common.SavedVariable").member("Name", &SavedVariable::Name);
}
// base<SavedVariable>() takes in the inherited Name, so only the member that is new here is
// listed.
void describe(nrbf::ClassDef<SavedFsmBool>& c) {
    c.name("Qor.Common.SavedFsmBool").base<SavedVariable>().member("Value", &SavedFsmBool::Value);
}
void describe(nrbf::ClassDef<SavedFsmInt>& c) {
    c.name("Qor.Common.SavedFsmInt").base<SavedVariable>().member("Value", &SavedFsmInt::Value);
}
void describe(nrbf::ClassDef<SavedFsmString>& c) {
    c.name("Qor.Common.SavedFsmString").base<SavedVariable>().member("Value", &SavedFsmString::Value);
}
// The strings are the names in the stream and the pointers are the C++ side. A field may be
// renamed freely, but changing a string cuts the link to streams already stored.
void describe(nrbf::ClassDef<SavedFsm>& c) {
    c.name("Qor.Common.SavedFsm")
        .member("Name", &SavedFsm::Name)
        .member("ActiveStateName", &SavedFsm::ActiveStateName)
        .member("ActiveStateIndex", &SavedFsm::ActiveStateIndex)
        .member("BoolVars", &SavedFsm::BoolVars)
        .member("IntVars", &SavedFsm::IntVars)
        .member("StringVars", &SavedFsm::StringVars);
}
void describe(nrbf::ClassDef<SavedNode>& c) {
    c.name("Qor.Common.SavedNode")
        .member("Name", &SavedNode::Name)
        .member("Visible", &SavedNode::Visible)
        .member("Highlighted", &SavedNode::Highlighted)
        .member("WorldX", &SavedNode::WorldX)
        .member("WorldY", &SavedNode::WorldY)
        .member("WorldZ", &SavedNode::WorldZ)
        .member("HasBeenRevealed", &SavedNode::HasBeenRevealed);
}
void describe(nrbf::ClassDef<SavedTile>& c) {
    // Name is declared as left out, so it does not reach the stream and reads back as null.
    c.name("Qor.Common.SavedTile")
        .notSerialized("Name", &SavedTile::Name)
        .member("Visible", &SavedTile::Visible)
        .member("WorldPosX", &SavedTile::WorldPosX)
        .member("WorldPosY", &SavedTile::WorldPosY)
        .member("WorldPosZ", &SavedTile::WorldPosZ)
        .member("WorldRotX", &SavedTile::WorldRotX)
        .member("WorldRotY", &SavedTile::WorldRotY)
        .member("WorldRotZ", &SavedTile::WorldRotZ)
        .member("WorldRotW", &SavedTile::WorldRotW);
}
void describe(nrbf::ClassDef<GameSerializer::SerializedGame>& c) {
    using G = GameSerializer::SerializedGame;
    // The plus sign is how .NET writes a nested class: SerializedGame inside GameSerializer.
    c.name("Qor.Common.GameSerializer+SerializedGame")
        .member("SaveGUID", &G::SaveGUID)
        .member("Timestamp", &G::Timestamp)
        .member("FSMSaveData", &G::FSMSaveData)
        .member("NodeSaveData", &G::NodeSaveData)
        .member("TileSaveData", &G::TileSaveData)
        .member("GlobalVariables", &G::GlobalVariables)
        .member("ScenarioName", &G::ScenarioName)
        .member("GameSpecificData", &G::GameSpecificData);
}

}  // namespace Qor::Common

namespace Qor::Vor {

// An enum needs only its stored name; its values are not listed.
void describe(nrbf::EnumDef<Phase>& e) {
    e.name("Qor.Vor.Phase");
}

void describe(nrbf::ClassDef<Vor_SavedNode>& c) {
    c.name("Qor.Vor.Vor_SavedNode")
        .base<Common::SavedNode>()
        .member("MonsterId", &Vor_SavedNode::MonsterId)
        .member("NodePhase", &Vor_SavedNode::NodePhase);
}
// Next is a shared pointer to the class itself, which is what makes long chains and cycles
// possible.
void describe(nrbf::ClassDef<Vor_Link>& c) {
    c.name("Qor.Vor.Vor_Link").member("Label", &Vor_Link::Label).member("Next", &Vor_Link::Next);
}
// One member for each integer width in both signs, along with a bool, a float, a double and a
// UTF-16 character.
void describe(nrbf::ClassDef<Vor_Numbers>& c) {
    c.name("Qor.Vor.Vor_Numbers")
        .member("B", &Vor_Numbers::B)
        .member("U8", &Vor_Numbers::U8)
        .member("I8", &Vor_Numbers::I8)
        .member("I16", &Vor_Numbers::I16)
        .member("U16", &Vor_Numbers::U16)
        .member("I32", &Vor_Numbers::I32)
        .member("U32", &Vor_Numbers::U32)
        .member("I64", &Vor_Numbers::I64)
        .member("U64", &Vor_Numbers::U64)
        .member("F", &Vor_Numbers::F)
        .member("D", &Vor_Numbers::D)
        .member("C", &Vor_Numbers::C);
}
void describe(nrbf::ClassDef<Vor_Game::Room>& c) {
    c.name("Qor.Vor.Vor_Game+Room")
        .member("Id", &Vor_Game::Room::Id)
        .member("Explored", &Vor_Game::Room::Explored);
}
// The members cover the ways a field can hold data: enums, lists, maps, arrays with nulls, boxed
// values, a nested record by value and shared records.
void describe(nrbf::ClassDef<Vor_Game>& c) {
    c.name("Qor.Vor.Vor_Game")
        .member("CurrentPhase", &Vor_Game::CurrentPhase)
        .member("Round", &Vor_Game::Round)
        .member("RoomNames", &Vor_Game::RoomNames)
        .member("Threats", &Vor_Game::Threats)
        .member("Nodes", &Vor_Game::Nodes)
        .member("PhaseCounts", &Vor_Game::PhaseCounts)
        .member("Names", &Vor_Game::Names)
        .member("Phases", &Vor_Game::Phases)
        .member("Extras", &Vor_Game::Extras)
        .member("Rooms", &Vor_Game::Rooms)
        .member("Entrance", &Vor_Game::Entrance)
        .member("Seeds", &Vor_Game::Seeds)
        .member("Notes", &Vor_Game::Notes)
        .member("Loop", &Vor_Game::Loop)
        .member("Numbers", &Vor_Game::Numbers);
}

}  // namespace Qor::Vor

// The interop test compares this record's stream with mono's byte for byte, so a changed name,
// type or order of members shows up there.
void describe(engine::nrbf::ClassDef<GameDataModel>& c) {
    c.name("GameDataModel")
        .member("Round", &GameDataModel::Round)
        .member("TotalThreat", &GameDataModel::TotalThreat)
        .member("UnspentThreat", &GameDataModel::UnspentThreat)
        .member("IsSavedGame", &GameDataModel::IsSavedGame)
        .member("IsDebugGame", &GameDataModel::IsDebugGame)
        .member("ScenarioId", &GameDataModel::ScenarioId)
        .member("VariantName", &GameDataModel::VariantName)
        .member("InvestigatorIds", &GameDataModel::InvestigatorIds)
        .member("ClientVersion", &GameDataModel::ClientVersion);
}

namespace nrbf_test {

using namespace Qor::Common;
using namespace Qor::Vor;

// Returns one Formatter for the whole test program. Function-local statics are initialised once,
// on the first call, so the records are registered before a caller gets the reference.
engine::nrbf::Formatter& formatter() {
    static engine::nrbf::Formatter f;
    static const bool ready = [] {
        // Subclasses and records held in an Any need an entry of their own, since no declared
        // member type leads to them: Vor_SavedNode is met only behind SavedNode pointers and
        // Vor_Game only inside GameSpecificData. SavedFsm, SavedTile and Vor_Link are not listed
        // and still work in the tests, as they are reached through the members of listed records.
        f.add<GameSerializer::SerializedGame>()
            .add<SavedFsmBool>()
            .add<SavedFsmInt>()
            .add<SavedFsmString>()
            .add<Vor_SavedNode>()
            .add<Vor_Game>()
            .add<GameDataModel>();
        // The value itself is of no use; it only lets the registration run as the initialiser of a
        // static.
        return true;
    }();
    (void)ready;
    return f;
}

// Builds the game that expectSample checks field by field, so the two have to change together. The
// result contains a cycle, and the caller must release it.
GameSerializer::SerializedGame makeSample() {
    GameSerializer::SerializedGame g;
    g.SaveGUID = "5f0c2a9e-guid";
    g.Timestamp = 637'000'000'000'000'000;
    g.ScenarioName = "Escape from Innsmouth \xE2\x80\x94 \xC3\xA9t\xC3\xA9";

    auto machine = std::make_shared<SavedFsm>();
    machine->Name = "Scenario";
    machine->ActiveStateName = "Round 2";
    machine->ActiveStateIndex = 3;
    auto b = std::make_shared<SavedFsmBool>();
    b->Name = "DoorOpen";
    b->Value = true;
    machine->BoolVars = {b, nullptr, b};  // a null slot and a shared element
    auto i = std::make_shared<SavedFsmInt>();
    i->Name = "Clues";
    i->Value = -42;
    machine->IntVars = {i};
    auto s = std::make_shared<SavedFsmString>();
    s->Name = "Leader";
    // A null string on purpose, next to the empty one in the idle machine below.
    s->Value = std::nullopt;
    machine->StringVars = {s};
    // Leaves its index and variable lists at their defaults, so these go through the stream as
    // well.
    auto idle = std::make_shared<SavedFsm>();
    idle->Name = "Idle";
    idle->ActiveStateName = "";
    // This key has to be inserted first, because expectSample checks that the stored order is
    // kept.
    g.FSMSaveData["Board/Scenario"] = {machine, idle};
    // Creates the key with an empty list, which must not come back as a missing key.
    g.FSMSaveData["Board/Empty"] = {};

    auto node = std::make_shared<Vor_SavedNode>();
    node->Name = "Board/Hall";
    node->Visible = true;
    node->WorldX = 1.5f;
    node->WorldY = -2.25f;
    node->WorldZ = 0.125f;
    node->HasBeenRevealed = true;
    node->MonsterId = 17;
    node->NodePhase = Phase::Mythos;
    // An object of the base class itself, so that the map holds both the base and a subclass.
    auto plain = std::make_shared<SavedNode>();
    plain->Name = "Board/Door";
    plain->Highlighted = true;
    g.NodeSaveData["Board/Hall"] = node;
    g.NodeSaveData["Board/Door"] = plain;
    g.NodeSaveData["Board/Gone"] = nullptr;

    g.GlobalVariables = machine;  // the same record twice in one stream

    auto game = std::make_shared<Vor_Game>();
    game->CurrentPhase = Phase::Mythos;
    game->Round = 4;
    game->RoomNames = {"Hall", "Cellar"};
    game->Threats = {3, 1, 4};
    game->Nodes = {node, plain, nullptr};  // subclass, base class and null in one list
    game->PhaseCounts[Phase::Monster] = 2;
    game->PhaseCounts[Phase::Investigator] = 9;
    game->Names[7] = "seven";
    game->Names[-1] = std::nullopt;
    game->Phases = {Phase::Mythos, Phase::Investigator};
    // of() boxes a value, and share() puts in an existing record. The explicit int32_t and
    // std::string fix the type that get() later asks for, and the last entry is the same door
    // record as in NodeSaveData.
    game->Extras = {engine::nrbf::Any::of(std::int32_t{12}), engine::nrbf::Any::of(std::string("loose")),
                    engine::nrbf::Any{}, engine::nrbf::Any::of(Phase::Monster),
                    engine::nrbf::Any::share(std::shared_ptr<SavedNode>(plain))};
    auto room = std::make_shared<Vor_Game::Room>();
    room->Id = "R1";
    room->Explored = true;
    // One room at both ends with two nulls between them tests a null run and a back reference in
    // the same array.
    game->Rooms = {room, nullptr, nullptr, room};
    game->Entrance.Id = "Front";
    game->Seeds = {1, -2, 2147483647};
    game->Notes = {std::string("a"), std::nullopt, std::string("")};
    auto first = std::make_shared<Vor_Link>();
    auto second = std::make_shared<Vor_Link>();
    first->Label = "first";
    second->Label = "second";
    first->Next = second;
    // Closes the loop: first holds second and second holds first, so neither count can fall to
    // zero until release() takes a Next away.
    second->Next = first;
    game->Loop = first;
    // A reference into the record, so the assignments below fill the game's own Numbers.
    Vor_Numbers& n = game->Numbers;
    n.B = true;
    n.U8 = 250;
    n.I8 = -100;
    n.I16 = -30000;
    n.U16 = 60000;
    n.I32 = -2000000000;
    n.U32 = 4000000000u;
    n.I64 = -9000000000000000000;
    // More than a signed 64-bit value can hold, so reading it as signed would show.
    n.U64 = 18000000000000000000ull;
    n.F = 3.5f;
    n.D = -1e300;
    n.C = u'\u00E9';
    g.GameSpecificData = engine::nrbf::Any::share(game);
    return g;
}

// Holds no shared records and so needs no release. IsDebugGame keeps its default, and
// ClientVersion is null to test a missing string in a flat record.
GameDataModel makeSampleGameData() {
    GameDataModel m;
    m.Round = 3;
    m.TotalThreat = 11;
    m.UnspentThreat = 2;
    m.IsSavedGame = true;
    m.ScenarioId = 1004;
    m.VariantName = "Hard";
    m.InvestigatorIds = "1,4,7";
    m.ClientVersion = std::nullopt;
    return m;
}

// Breaks the cycles in two passes over work lists, without recursion, so long chains are no
// problem. The first pass empties the records inside Any values and collects links, and the second
// takes the links apart. Afterwards the game still has its GameSpecificData, but the Vor_Game in
// it has lost its Extras and Loop.
void release(GameSerializer::SerializedGame& game) {
    // Only Vor_Link::Next and the records inside an Any can close a cycle in these classes.
    std::vector<engine::nrbf::Any> pending{game.GameSpecificData};
    std::vector<std::shared_ptr<Vor_Link>> links;
    while (!pending.empty()) {
        engine::nrbf::Any a = std::move(pending.back());
        pending.pop_back();
        if (auto g = a.shared<Vor_Game>()) {
            // The extras are moved to the work list, as each may hold another Vor_Game or a link.
            // If a game contains itself, its second visit finds Extras empty, so the loop ends.
            for (auto& extra : g->Extras) pending.push_back(std::move(extra));
            g->Extras.clear();
            if (g->Loop) links.push_back(std::move(g->Loop));
        } else if (auto l = a.shared<Vor_Link>()) {
            links.push_back(std::move(l));
        }
    }
    while (!links.empty()) {
        std::shared_ptr<Vor_Link> l = std::move(links.back());
        links.pop_back();
        // Moving Next out leaves it null, which cuts the cycle. For the sample, first gives up
        // second, second gives up first, and first then comes round again with an empty Next and
        // is freed. Each link is dropped with nothing behind it, so destructors do not nest.
        if (l && l->Next) links.push_back(std::move(l->Next));
    }
}

}  // namespace nrbf_test
