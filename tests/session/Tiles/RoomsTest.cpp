// Room flares: the flared set, this round's list and the current room; the name test; the save
// records through a stream and back, old records by name key included.

#include <gtest/gtest.h>

#include "../Models/ContentFixture.h"
#include "engine/nrbf/Formatter.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"

namespace vortest {
namespace {

using Qor::Vor::SavedRoom;
using RM = Vor_RoomManager;

// The third key is in lower case on purpose: the name test upper-cases what it is given but not
// the key, and loading an old record ignores case.
constexpr const char* kRooms = R"({
  "type": "VorDatabase",
  "_rooms": [
    {"name": "Room_Press", "_id": 1, "Name": "ROOM_PRESS_HOUSE"},
    {"name": "Room_Cellar", "_id": 2, "Name": "ROOM_CELLAR"},
    {"name": "Room_Row", "_id": 3, "Name": "room_orchard_row"}
  ]
})";

/// What the save layer holds of the rooms, as a stream root.
struct SavedRooms {
    RM::SavedRooms Rooms;
    std::shared_ptr<SavedRoom> Current;
};
// Gives the formatter the names under which the root and its two members are written.
void describe(engine::nrbf::ClassDef<SavedRooms>& c) {
    c.name("Test.SavedRooms").member("Rooms", &SavedRooms::Rooms).member("Current", &SavedRooms::Current);
}

class Rooms : public ContentFixture {
protected:
    Rooms() {
        // Start sets the database pointer, so it has to come before the lookups by id below.
        Start(MakeDatabase(kRooms));
        manager = engine::GameObject::Create("Rooms")->AddComponent<RM>();
        press = database->GetRoomById(1);
        cellar = database->GetRoomById(2);
        row = database->GetRoomById(3);
    }
    /// The rooms' state: flared, this round's and current ids.
    static std::string State() {
        // Builds "game|round|current" from room ids. For example, "12|1|1" means rooms 1 and 2
        // have flared, room 1 did so this round, and room 1 is current; "-" stands for no current
        // room. The lists are dereferenced unchecked, so a registry must exist.
        std::string out;
        for (bool round : {false, true}) {
            const auto rooms = RM::GetAllRoomsCopy(round);
            for (RoomModel* r : *rooms) out += std::to_string(r->Id());
            out += '|';
        }
        return out + (RM::GetCurrentRoom() ? std::to_string(RM::GetCurrentRoom()->Id()) : "-");
    }

    RM* manager = nullptr;
    RoomModel* press = nullptr;
    RoomModel* cellar = nullptr;
    RoomModel* row = nullptr;
};

TEST(RoomRegistry, EveryOperationIsNeutralWithoutARegistry) {
    engine::testing::HeadlessWorld world;
    RoomModel room;
    RM::AddRoom(&room, true);
    RM::Load({std::make_shared<SavedRoom>()}, std::make_shared<SavedRoom>());
    EXPECT_EQ(RM::GetRoomCount(false), 0);
    EXPECT_EQ(RM::GetCurrentRoom(), nullptr);
    EXPECT_EQ(RM::GetRandomCurrentRoom(false), nullptr);
    EXPECT_FALSE(RM::GetAllRoomsCopy(false).has_value());
    EXPECT_FALSE(RM::CheckCurrentRoom(&room, false));
    EXPECT_FALSE(RM::CheckCurrentRoom("X", false));
    // Starts out non-null to show that Save clears the caller's pointer even when it has nothing
    // to save.
    auto current = std::make_shared<SavedRoom>();
    EXPECT_FALSE(RM::Save(current).has_value());
    EXPECT_EQ(current, nullptr);
}

TEST_F(Rooms, FlaresOfTheRoundAndOfTheGameAndTheCurrentRoom) {
    RM::AddRoom(press, true);
    // The repeated flare adds no second entry. Cellar is added without the round flag, so it joins
    // the game's set but neither the round's list nor the current room.
    RM::AddRoom(press, true);
    RM::AddRoom(cellar, false);
    EXPECT_EQ(State(), "12|1|1");
    EXPECT_EQ(RM::GetRoomCount(true), 1);
    EXPECT_EQ(RM::GetRoomCount(false), 2);
    EXPECT_TRUE(RM::CheckCurrentRoom(cellar, false));
    EXPECT_FALSE(RM::CheckCurrentRoom(cellar, true));
    EXPECT_EQ(RM::GetRandomCurrentRoom(true), press);

    // With false the room leaves both lists, while ClearRooms(true) further down empties only the
    // round's list and keeps the flared set.
    RM::ClearRoom(press, false);
    EXPECT_EQ(State(), "2||1") << "the current room stays";
    RM::AddRoom(row, true);
    RM::ClearRooms(true);
    EXPECT_EQ(State(), "23||3");
    EXPECT_EQ(RM::GetRandomCurrentRoom(true), nullptr);
    RM::ClearRooms(false);
    EXPECT_EQ(State(), "||3");
}

TEST_F(Rooms, TheNameTestLooksForTheUpperCasedNameInsideTheKey) {
    // Only Cellar flares this round, which is why "PRESS" fails when limited to the round although
    // Press has flared. "orchard" fails because ORCHARD does not occur in a lower-case key, and an
    // empty name matches nothing.
    for (RoomModel* r : {press, cellar, row}) RM::AddRoom(r, r == cellar);
    const struct {
        const char* name;
        bool thisRoundOnly;
        bool matches;
    } cases[] = {
        {"press", false, true},       {"Cellar", true, true},   {"PRESS", true, false},
        {"orchard", false, false},    {"ROOM_", false, true},   {"", false, false},
        {"_HOUSE", false, true},      {"cellars", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RM::CheckCurrentRoom(c.name, c.thisRoundOnly), c.matches) << c.name << " " << c.thisRoundOnly;
}

TEST_F(Rooms, TheSaveComesBackThroughTheStreamAndOldRecordsByNameKey) {
    RM::AddRoom(press, false);
    RM::AddRoom(cellar, true);
    SavedRooms saved;
    // Save returns the room records and hands the current room back through its argument. The
    // Current flag of a record means "flared this round", not "is the current room".
    saved.Rooms = *RM::Save(saved.Current);
    ASSERT_EQ(saved.Rooms.size(), 2u);
    EXPECT_FALSE(saved.Rooms[0]->Current);
    EXPECT_TRUE(saved.Rooms[1]->Current);
    ASSERT_TRUE(saved.Current);
    EXPECT_EQ(saved.Current->Id, 2);
    // An old record by name key, one whose room is gone, and a null slot.
    saved.Rooms.push_back(std::make_shared<SavedRoom>(SavedRoom{.RoomName = "room_orchard_ROW", .Current = true}));
    // No room has id 99, so loading must skip this record, just as it skips the null slot after
    // it.
    saved.Rooms.push_back(std::make_shared<SavedRoom>(SavedRoom{.Id = 99}));
    saved.Rooms.push_back(nullptr);

    engine::nrbf::Formatter formatter;
    formatter.add<SavedRooms>();
    const auto graph = formatter.toGraph(saved);
    ASSERT_TRUE(graph.ok());
    bool described = false;
    for (const auto& layout : graph->layouts)
        if (layout.name == "Qor.Vor.SavedRoom") {
            described = true;
            // The order matters as well as the names, since the layout is compared as a list.
            EXPECT_EQ(layout.memberNames, (std::vector<std::string>{"RoomName", "Current", "Id"}));
        }
    EXPECT_TRUE(described);
    const auto bytes = formatter.write(saved);
    ASSERT_TRUE(bytes.ok());
    const auto read = formatter.read<SavedRooms>(*bytes);
    ASSERT_TRUE(read.ok()) << read.error().message;

    // Empties both lists so that the flares seen next come from the load. ClearRooms leaves the
    // current room alone.
    RM::ClearRooms(false);
    // Press returns to the game's set only, Cellar and Row to both. Row is loaded last and would
    // become current, but the separate record names room 2.
    RM::Load(read->Rooms, read->Current);
    EXPECT_EQ(State(), "123|23|2") << "the current-room record wins over the last current flare";

    RM::ClearRooms(false);
    RM::AddRoom(press, true);
    // Loading adds to what is there: Press stays in this round's list although its record says
    // otherwise. With no current record, Row, the last one flagged, replaces Press as the current
    // room.
    RM::Load(read->Rooms, nullptr);
    EXPECT_EQ(State(), "123|123|3") << "without a current-room record, the loaded flares set it";
}

TEST_F(Rooms, ALoadWithoutACurrentRoomRecordLeavesTheCurrentRoomUnset) {
    // Neither record carries the round flag, so no flare sets a current room.
    RM::Load({std::make_shared<SavedRoom>(SavedRoom{.Id = 1}), std::make_shared<SavedRoom>(SavedRoom{.Id = 3})}, nullptr);
    EXPECT_EQ(State(), "13||-");
}

}  // namespace
}  // namespace vortest
