// The game's record classes in the save: the description of the game record and the list of the
// records a whole save may hold. Apart from the serializer, so the stream's readers (the fuzz
// target among them) need nothing else of the game.

#include "session/Vor/Serialization/Vor_GameSerializer.h"

namespace nrbf = engine::nrbf;

void describe(nrbf::ClassDef<Vor_GameSerializer::Vor_SerializedGame>& c) {
    using G = Vor_GameSerializer::Vor_SerializedGame;
    c.name("Qor.Vor.Vor_GameSerializer+Vor_SerializedGame")
        .member("CurrentPhase", &G::CurrentPhase)
        .member("MythosData", &G::MythosData)
        .member("PuzzleData", &G::PuzzleData)
        .member("RoomData", &G::RoomData)
        .member("CurrentRoomData", &G::CurrentRoomData)
        .member("CurrentObjectiveKey", &G::CurrentObjectiveKey)
        .member("IsWinEnabled", &G::IsWinEnabled)
        .member("WinCutsceneId", &G::WinCutsceneId)
        .member("LoseCutsceneId", &G::LoseCutsceneId);
}

void Vor_GameSerializer::DescribeGameRecords(nrbf::Formatter& formatter) {
    formatter.add<Vor_SerializedGame>()
        .add<Qor::Vor::Vor_SavedNodeMonster>()
        .add<Qor::Vor::Vor_SavedNodeItem>()
        .add<Qor::Vor::Vor_SavedTile>();
    Qor::Vor::DescribePuzzleRecords(formatter);
}

