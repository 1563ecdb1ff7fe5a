// Interop with the runtime's BinaryFormatter (mono): it reads a save of the sample game into C#
// classes of the records' names and members (interop/GameSaveInterop.cs, with the shared
// SaveRecords.cs), and a save it writes the way older versions did continues here.

#include <filesystem>
#include <string>
#include <vector>

#include "GameSaveWorld.h"
#include "framework/Tools/Manager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/Monsters/Vor_MonsterManager.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/MythosEventModel.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "tests/support/ExternalProgram.h"

namespace gamesave_test {
namespace {

namespace fs = std::filesystem;

/// A pile's ids as the dump writes them: "1,5,3".
std::string Joined(const std::vector<MythosEventModel*>& pile) {
    // A comma goes in only once something has been written, so ids 1, 5 and 3 give "1,5,3" and an
    // empty pile gives an empty string.
    std::string out;
    for (const MythosEventModel* card : pile) out += (out.empty() ? "" : ",") + std::to_string(card->Id());
    return out;
}

class GameSaveInteropTest : public GameSaveWorld {};

TEST_F(GameSaveInteropTest, TheRuntimesBinaryFormatterReadsAGameSaveAndAnOlderOneOfItsOwnContinues) {
    const auto mono = vor::test::MonoTools::Find();
    if (!mono) GTEST_SKIP() << "mono (mcs and mono) is not installed: game save interop is not tested here";
    vor::test::ScratchFolder dir;
    // Both mono calls send their output to this one file: first the compiler's messages, later the
    // dump. A failed step can therefore print the file as its explanation.
    const fs::path out = dir.path / "out.txt";
    const fs::path exe = dir.path / "VorGame.exe";  // the assembly our library name points at
    ASSERT_EQ(mono->Compile({fs::path(VOR_SOURCE_DIR) / "tests/framework/Common/Serialization/interop/SaveRecords.cs",
                             fs::path(VOR_TEST_DATA) / "Vor/Serialization/interop/GameSaveInterop.cs"},
                            exe, out),
              0)
        << vor::test::ReadFile(out);

    // The game is played far enough that every record kind checked in the dump holds values of its
    // own: a damaged monster with tokens, a spawned one, an item with one changed option, a tile,
    // a room, the mythos piles and queue, and the endings.
    StartNewGame();
    const VorDatabase* db = VorDBManager::DB();
    auto* scarecrow = At<Vor_NodeMonster>("Map/Nodes/Monster_OrchardScarecrow");
    scarecrow->Reveal(true, false);
    scarecrow->SetDamageCount(2);
    scarecrow->SetCooldown(1);
    scarecrow->SetCopyID(3);
    Vor_MonsterManager::SpawnMonster(db->Monsters()[1].get(), "");  // the root husk
    Vor_NodeItem* ledger = At<Vor_NodeItem>("Map/Nodes/Item_OrchardLedger");
    ledger->Reveal(true, false);
    // Only index 1 of the four options is set, which is why the dump must show "-,READ,-,-" for
    // the keys and "-,READ LEDGER,-,-" for the events.
    ledger->SetInteractionOption(1, std::make_shared<LocalizationPacket>("READ"), "READ LEDGER");
    At<Vor_MapTile>("Map/Tiles/Barn")->Reveal(true, false);
    Vor_RoomManager::AddRoom(db->GetRoomById(4), true);
    MythosEventDeckManager* deck = Vor_MythosManager::Instance()->MythosDeck.get();
    // A copy of the pile from before the move below. The expected dump is built from it: cards[0]
    // as the discard and the cards from index 1 on, in their order, as the draw pile.
    const std::vector<MythosEventModel*> cards = deck->GetDrawCards();
    deck->MythosEventDeck().MoveCardFromDrawToDiscard(cards[0], 0);
    Vor_MythosManager::AddEvent(At<Vor_MythosEvent>("Mythos/The Bell Tolls"));
    GameController::SetCurrentObjective(std::make_shared<LocalizationPacket>("OBJECTIVE_A"));
    GameController::SetCurrentWinCutscene(Cutscene::GHO_GoodEnding);
    Vor_InGameMenuManager::ChangeLoseScenarioCutscene(Cutscene::GHO_BadEnding);
    SaveGame();

    const fs::path mono_save = dir.path / "mono-save.bin";
    // One run does both directions: it reads the save just written here, prints what it found, and
    // writes its own save to the second path for the continue further down.
    ASSERT_EQ(mono->Run(exe, {"dump", Qor::Common::GameSerializer::kFilePath(), mono_save.string()}, out), 0)
        << vor::test::ReadFile(out);
    const std::string dump = vor::test::ReadFile(out);
    // Each expected text ends in its newline, so a longer value cannot pass: "current:4" followed
    // by a further digit would not match. The search is for substrings, so the order of the lines
    // in the dump does not matter.
    for (const std::string& line : {
             std::string("GAME Investigator OBJECTIVE_A False 3 4 puzzles:0\n"),
             std::string("ROOMS 4* current:4\n"),
             "MYTHOS draw:" + Joined(std::vector<MythosEventModel*>(cards.begin() + 1, cards.end())) +
                 " discard:" + std::to_string(cards[0]->Id()) + " queue:Mythos/The Bell Tolls\n",
             std::string("MONSTER Map/Nodes/Monster_OrchardScarecrow Map/Nodes/Monster_OrchardScarecrow 2/3 cd:1 gen:False "
                         "MONSTER_SCARECROW id:1 copy:3 visible:True\n"),
             std::string("MONSTER Monsters/MONSTER_ROOT_HUSK Monsters/MONSTER_ROOT_HUSK 0/4 cd:0 gen:True MONSTER_ROOT_HUSK id:2 "
                         "copy:0 visible:True\n"),
             std::string("ITEM Map/Nodes/Item_OrchardLedger gen:False ITEM_ORCHARD_LEDGER id:7 collected:True keys:-,READ,-,- "
                         "events:-,READ LEDGER,-,-\n"),
             std::string("TILE Map/Tiles/Barn current:True\n"),
         })
        EXPECT_NE(dump.find(line), std::string::npos) << line << "in:\n" << dump;

    // The runtime's save of an older kind continues.
    fs::copy_file(mono_save, Qor::Common::GameSerializer::kFilePath(), fs::copy_options::overwrite_existing);
    // The runtime's file has to lie at the save path before this call, because the continue reads
    // from there. The checks after it therefore see that file and not the save made by SaveGame
    // above.
    StartGame(Session(true));
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_EQ(GameController::CurrentWinCutscene(), Cutscene::GHO_GoodEnding);
    const auto draw = Vor_MythosManager::Instance()->MythosDeck->GetDrawCards();
    // The game saved above had more than this one card to draw from, unless its deck held just
    // two. The card is named by its asset, whose name the older kind of save carries.
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ(draw[0]->name(), "Mythos_RotInTheRoots");
    EXPECT_EQ(Vor_RoomManager::GetRoomCount(false), 1);
    // A null filter accepts any registered monster, which is enough to find the spawned one here.
    Vor_NodeMonster* husk = Manager<Vor_NodeMonster>::FindItem(nullptr);
    ASSERT_NE(husk, nullptr);
    // Compares addresses, so the restored monster must point at the very database record the first
    // game spawned from, not at an equal copy.
    EXPECT_EQ(husk->Model(), db->Monsters()[1].get());
    // The dump showed 0 damage for the husk of the first game. A count of 1 can only come from the
    // file the runtime wrote.
    EXPECT_EQ(husk->DamageCount(), 1);
    EXPECT_EQ(husk->CopyID(), 0);
}

}  // namespace
}  // namespace gamesave_test
